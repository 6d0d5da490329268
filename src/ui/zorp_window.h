#pragma once

#include "game/effects.h"
#include "game/game.h"
#include "game/lcg_random.h"
#include "store/settings.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QAction;
class QMenu;

namespace zorp::media {
class SoundPlayer;
}

namespace zorp::ui {

class ClientArea;
class ColourPanel;
class ImageControlWidget;
class NamePanel;
class SkinBrowser;

// The main window: it shows the game's state, forwards clicks to the rules and answers
// their questions with modal boxes.
class Zorp : public QMainWindow, private Effects {
    Q_OBJECT
public:
    // The sounds go out through the player made first thing in main().
    explicit Zorp(media::SoundPlayer &sound);
    ~Zorp() override;

    // Runs the start-up sequence with the splash window shown, then shows this window.
    void Startup(QWidget &form2);

    // What ends the program after a confirmed quit; tests replace it.
    void SetEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

    // The state the controls show, for the window's own tests.
    const Game &State() const { return game_; }
    QString WinDir() const { return winDir_; }
    QString Skin() const { return skin_; }
    Settings CurrentSettings() const;

    void DropPiece(int column);
    void SlideRow(int handle);
    void NewGame();
    void LoadSkin(const QString &path);
    // False when the user declined; when it returns true the program is ending.
    bool QuitGame() override;

signals:
    void SoundRequested(Sound sound);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenus();
    void BuildControls();
    void BuildTabOrder();
    void NameForScreenReaders();
    void Refresh();
    void EnableBoardTargets();
    void Text1Enter();
    void Text2Enter();
    void ShowBoard();
    void OpenColourPanel(ColourPanel *panel);
    void BackgroundDone();
    void FontDone();
    void StandardSkin();
    void ApplyColours();
    void SetStatusColour(const QColor &colour);
    void ApplySettings(const Settings &settings);
    void SyncName(QLineEdit *box, std::string &name);

    // Effects
    void PlaySound(Sound sound) override;
    double RandomFraction() override;
    bool AskYesNo(const std::string &text) override;

    Game game_{*this};
    LcgRandom random_;
    media::SoundPlayer &sound_;
    std::function<void()> endProgram_;
    bool ending_ = false;

    ClientArea *surface_ = nullptr;
    QLabel *label1_ = nullptr;
    std::array<ImageControlWidget *, 3> row_{};
    std::array<ImageControlWidget *, 12> slider_{};
    std::array<QWidget *, 4> soundHolders_{};
    NamePanel *picture1_ = nullptr;
    NamePanel *picture4_ = nullptr;
    ColourPanel *picture2_ = nullptr;
    ColourPanel *picture3_ = nullptr;
    SkinBrowser *picture5_ = nullptr;
    // The hidden labels WinDir and skin.
    QString winDir_;
    QString skin_;
};

} // namespace zorp::ui
