// Zorp, the main window: menus, panels and the moves wired to the rules.

#pragma once

#include "game/effects.h"
#include "game/game.h"
#include "game/lcg_random.h"
#include "store/settings.h"
#include "store/settings_keeper.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <system_error>

namespace zorp {
struct SkinFile;
}

namespace zorp::media {
class SoundPlayer;
}

namespace zorp::ui {

class BoardView;
class ColourPanel;
class NamePanel;
class SkinBrowser;

// The main window: it wires the board view, the panels and the menus to the rules, and asks
// the players what a finished game leaves to them.
class Zorp : public QMainWindow, private Effects {
    Q_OBJECT
public:
    // The sounds go out through the player made first thing in start-up.
    explicit Zorp(media::SoundPlayer &sound);
    ~Zorp() override;

    // The window's own steps of start-up, run while the splash window is on the screen:
    // settings, colours, skin and layout, then the splash hidden and this window shown.
    void Startup(QWidget &splash);

    // What ends the program after a confirmed quit; tests replace it.
    void SetEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

    // The state the controls show, for the window's own tests.
    const Game &State() const { return game_; }
    QString WinDir() const { return QString::fromLocal8Bit(winDir_); }
    // The skin path as text, for display; the window keeps the file system's bytes.
    QString Skin() const { return QString::fromLocal8Bit(skin_); }
    Settings CurrentSettings() const;

    void DropPiece(int column);
    void SlideRow(int handle);
    void NewGame();
    // The path is the file system's bytes. A file that cannot be opened gives its reason and
    // changes nothing; callers that have no one to tell may let it go.
    std::error_code LoadSkin(const std::string &path);
    // Asks "Really Quit?": true when the players confirmed and the program is ending.
    bool QuitGame();
    // The session is ending: the settings are written as a confirmed quit writes them, and a
    // failure is one line on standard error, as no one may be there to read a box.
    void SaveForSessionEnd();
    // The window system's connection broke and the toolkit is ending the program: as the
    // session's end, but from any thread and touching no widget, once the settings are read.
    void SaveForLostWindowSystem();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenus();
    void BuildPanels();
    void BuildTabOrder();
    void NameForScreenReaders();
    void Refresh();
    // What the move did is spoken; a finished game is announced and the next one begins
    // unless the players quit. `words` say what the move did.
    void FinishMove(const MoveResult &move, const std::string &words);
    // Spoken by a screen reader without moving the focus.
    void Announce(const std::string &text);
    // Who opens the game now starting, after the status line where it shows the names.
    void AnnounceOpening();
    void EnableBoardTargets();
    void Text1Enter();
    void Text2Enter();
    void OpenSkinBrowser();
    SkinBrowser &Browser();
    void OpenColourPanel(ColourPanel *panel);
    // The keys go back where they were before the panel opened, or onto the board.
    void ReturnKeysFrom(ColourPanel *panel);
    QPointer<QWidget> &KeysBefore(ColourPanel *panel);
    void BackgroundDone();
    void FontDone();
    void StandardSkin();
    void ApplyColours();
    void ApplySettings(const Settings &settings);
    // The banner appended to zorp.ini and the file read into the controls.
    void ReadSettingsFile();
    void ApplySkinFile(const SkinFile &file, const std::string &folder);
    void LoadChosenSkin(const std::string &path);
    // The controls' settings copied to the keeper; run at every change of them.
    void KeepSettings();

    // The "Game Message:" box with Yes and No, Yes the default; true on Yes.
    bool AskYesNo(const std::string &text);

    // Effects
    void PlaySound(Sound sound) override;
    double RandomFraction() override;

    Game game_{*this};
    LcgRandom random_;
    media::SoundPlayer &sound_;
    std::function<void()> endProgram_;
    // Set once a quit is confirmed; events that arrive after it are dropped.
    bool ending_ = false;

    BoardView *board_ = nullptr;
    // Picture1 and Picture4.
    NamePanel *player1Panel_ = nullptr;
    NamePanel *player2Panel_ = nullptr;
    // Picture2 and Picture3.
    ColourPanel *backgroundPanel_ = nullptr;
    ColourPanel *fontPanel_ = nullptr;
    // What had the keys when each colour panel opened.
    QPointer<QWidget> keysBeforeBackground_;
    QPointer<QWidget> keysBeforeFont_;
    // Picture5.
    SkinBrowser *skinBrowser_ = nullptr;
    // The hidden labels WinDir and skin, kept as the file system's bytes. WinDir is empty
    // when no home folder is known: then no settings are kept.
    std::string winDir_;
    std::string skin_;
    // The settings as the controls last showed them, for a save where widgets cannot be
    // touched, and what start-up found of zorp.ini.
    SettingsKeeper keeper_;
};

} // namespace zorp::ui
