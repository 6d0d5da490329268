// Zorp, the main window: menus, panels and the moves wired to the rules.

#include "ui/zorp_window.h"

#include "game/board.h"
#include "game/move_words.h"
#include "media/builtin_media.h"
#include "media/sound_player.h"
#include "ui/board/board_view.h"
#include "ui/board/image_control_widget.h"
#include "ui/browser/skin_browser.h"
#include "ui/browser/text_list_view.h"
#include "ui/game_message.h"
#include "ui/menu_entry_accessible.h"
#include "ui/panels/colour_panel.h"
#include "ui/panels/name_panel.h"
#include "ui/settings_not_saved.h"
#include "ui/text/local_text.h"
#include "ui/twips.h"
#include "ui/wayland/wayland_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

namespace zorp::ui {

namespace {

// Puts the widgets, in their order, into the keys' order right after `after`.
template <class Widgets> void FollowInTabOrder(QWidget *after, const Widgets &widgets) {
    for (QWidget *next : widgets) {
        QWidget::setTabOrder(after, next);
        after = next;
    }
}

} // namespace

Zorp::Zorp(media::SoundPlayer &sound) : sound_(sound) {
    setObjectName("Zorp");
    setWindowTitle("Zorp! v1.0");
    // A fixed single border: a close box and system menu, nothing to resize or minimise.
    // Where a window manager draws the frame, it decides: Openbox keeps its own minimise
    // button (and a disabled maximise button) whatever a window asks for, short of a toolbar's
    // type, which would cost it the focus on a click. Wayland has no word for a frame's
    // buttons, only for the fixed size, and Qt's own title bar there draws minimise, maximise
    // and close whatever the flags ask for, so on Wayland the game draws the frame itself.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    FrameForWayland(*this);
    setWindowIcon(media::WindowIcon());
    endProgram_ = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            window->hide();
        }
        QCoreApplication::exit(0);
    };

    board_ = new BoardView(game_, this);
    setCentralWidget(board_);
    connect(board_, &BoardView::ColumnClicked, this, &Zorp::DropPiece);
    connect(board_, &BoardView::HandleClicked, this, &Zorp::SlideRow);
    BuildPanels();
    BuildMenus();
    BuildTabOrder();
    NameForScreenReaders();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Refresh();
}

Zorp::~Zorp() = default;

void Zorp::BuildMenus() {
    InstallMenuEntryAccessible();
    auto action = [](QMenu *menu, const QString &name, const QString &caption) {
        QAction *entry = menu->addAction(caption);
        entry->setObjectName(name);
        return entry;
    };
    auto submenu = [](QMenu *menu, const QString &name, const QString &caption) {
        QMenu *sub = menu->addMenu(caption);
        sub->setObjectName(name);
        sub->menuAction()->setObjectName(name);
        return sub;
    };

    QMenu *game = menuBar()->addMenu("&Game");
    game->setObjectName("MenuGame");
    QMenu *newGame = submenu(game, "MenuGameNew", "New Game");
    QMenu *onePlayer = submenu(newGame, "MenuGameNew1P", "1 Player");
    action(onePlayer, "MenuGameNew1PEasy", "Easy");
    action(onePlayer, "MenuGameNew1PMedium", "Medium");
    action(onePlayer, "MenuGameNew1PHard", "Hard");
    onePlayer->menuAction()->setEnabled(false);
    QMenu *twoPlayers = submenu(newGame, "MenuGameNew2P", "2 Players");
    connect(action(twoPlayers, "MenuGameNew2PNormal", "Normal"), &QAction::triggered, this,
            &Zorp::NewGame);
    action(twoPlayers, "MenuGameNew2PNet", "Network Game")->setEnabled(false);
    game->addSeparator()->setObjectName("empty1");
    connect(action(game, "MenuGameExit", "Exit"), &QAction::triggered, this,
            [this] { QuitGame(); });

    QMenu *options = menuBar()->addMenu("&Options");
    options->setObjectName("MenuOptions");
    connect(action(options, "MenuOptionsBackgroundColor", "Background Color"), &QAction::triggered,
            this, [this] { OpenColourPanel(backgroundPanel_); });
    connect(action(options, "MenuOptionsFontColor", "Font Color"), &QAction::triggered, this,
            [this] { OpenColourPanel(fontPanel_); });
    options->addSeparator()->setObjectName("empty01");
    connect(action(options, "MenuOptionsLoadSkin", "Load Skin"), &QAction::triggered, this,
            &Zorp::OpenSkinBrowser);
    connect(action(options, "MenuOptionsSnandard", "Standard Skin"), &QAction::triggered, this,
            &Zorp::StandardSkin);
}

void Zorp::BuildPanels() {
    // Created from the bottom of the stack up; the raise calls below keep that order.
    player2Panel_ =
        new NamePanel("Picture4", "Label5", "Player 2 enter your name:", "Text2", board_);
    player1Panel_ =
        new NamePanel("Picture1", "Label2", "Player 1 enter your name:", "Text1", board_);
    backgroundPanel_ = new ColourPanel({"Picture2",
                                        "Label3",
                                        "Background Color:",
                                        {"Shape1", "Shape2", "Shape3"},
                                        {"RScroll", "GScroll", "Bscroll"},
                                        "BGSample",
                                        "Command1"},
                                       board_);
    fontPanel_ = new ColourPanel({"Picture3",
                                  "Label4",
                                  "Font Color:",
                                  {"Shape7", "Shape6", "Shape5"},
                                  {"RScroll2", "GScroll2", "BScroll2"},
                                  "FontSample",
                                  "Command2"},
                                 board_);
    player1Panel_->setGeometry(TwipsRect(1680, 1320, 3735, 1455));
    player2Panel_->setGeometry(TwipsRect(1680, 1320, 3735, 1455));
    backgroundPanel_->setGeometry(TwipsRect(1680, 1320, 3735, 2055));
    fontPanel_->setGeometry(TwipsRect(1680, 1320, 3735, 2055));
    for (QWidget *panel : std::initializer_list<QWidget *>{player2Panel_, player1Panel_,
                                                           backgroundPanel_, fontPanel_}) {
        panel->raise();
    }

    connect(player1Panel_->Box(), &QLineEdit::returnPressed, this, &Zorp::Text1Enter);
    connect(player2Panel_->Box(), &QLineEdit::returnPressed, this, &Zorp::Text2Enter);
    connect(player1Panel_->Box(), &QLineEdit::textChanged, this, [this](const QString &text) {
        game_.SetText1(Local(text));
        KeepSettings();
    });
    connect(player2Panel_->Box(), &QLineEdit::textChanged, this, [this](const QString &text) {
        game_.SetText2(Local(text));
        KeepSettings();
    });
    for (ColourPanel *panel : {backgroundPanel_, fontPanel_}) {
        for (int i = 0; i < 3; ++i) {
            connect(panel->Bar(i), &QScrollBar::valueChanged, this, &Zorp::KeepSettings);
        }
    }
    connect(backgroundPanel_, &ColourPanel::Done, this, &Zorp::BackgroundDone);
    connect(fontPanel_, &ColourPanel::Done, this, &Zorp::FontDone);
}

// Built when first opened: most runs never load a skin, and its lists cost start-up time and
// memory. It lies above the other panels, and its keys follow player 2's name box.
SkinBrowser &Zorp::Browser() {
    if (skinBrowser_) {
        return *skinBrowser_;
    }
    skinBrowser_ = new SkinBrowser(board_);
    skinBrowser_->setGeometry(TwipsRect(1440, 960, 4455, 2895));
    skinBrowser_->raise();
    skinBrowser_->setAccessibleName("Skin browser");
    connect(skinBrowser_, &SkinBrowser::SkinChosen, this, &Zorp::LoadChosenSkin);
    board_->AddCover(skinBrowser_);
    FollowInTabOrder(player2Panel_->Box(),
                     std::initializer_list<QWidget *>{
                         skinBrowser_, skinBrowser_->Drive1(), skinBrowser_->Dir1(),
                         skinBrowser_->File1(), skinBrowser_->List1(), skinBrowser_->Command3()});
    return *skinBrowser_;
}

void Zorp::BuildTabOrder() {
    const std::vector<QWidget *> order = {player1Panel_->Box(),
                                          backgroundPanel_,
                                          backgroundPanel_->Bar(0),
                                          backgroundPanel_->Bar(1),
                                          backgroundPanel_->Bar(2),
                                          backgroundPanel_->DoneButton(),
                                          fontPanel_,
                                          fontPanel_->DoneButton(),
                                          fontPanel_->Bar(2),
                                          fontPanel_->Bar(1),
                                          fontPanel_->Bar(0),
                                          player2Panel_,
                                          player2Panel_->Box()};
    FollowInTabOrder(player1Panel_, order);
    // The board's targets follow, taking part only while a game is played. The chain joins
    // only widgets that take the focus, so they do while it is built.
    board_->SetKeyboardPlay(true);
    FollowInTabOrder(order.back(), board_->KeyboardOrder());
    board_->SetKeyboardPlay(false);
}

void Zorp::NameForScreenReaders() {
    player1Panel_->setAccessibleName("Player 1 name panel");
    player2Panel_->setAccessibleName("Player 2 name panel");
    player1Panel_->Box()->setAccessibleName("Player 1 name");
    player2Panel_->Box()->setAccessibleName("Player 2 name");
    backgroundPanel_->setAccessibleName("Background colour panel");
    fontPanel_->setAccessibleName("Font colour panel");
    const QStringList components = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        backgroundPanel_->Bar(i)->setAccessibleName("Background " + components[i]);
        fontPanel_->Bar(i)->setAccessibleName("Font " + components[i]);
    }
}

void Zorp::Refresh() {
    board_->Refresh();
}

void Zorp::DropPiece(int column) {
    if (ending_) {
        return;
    }
    const std::string before = game_.Hokjes();
    const MoveResult move = game_.DropPiece(column);
    FinishMove(move, DropWords(before, game_.Hokjes(), column));
}

void Zorp::SlideRow(int handle) {
    if (ending_) {
        return;
    }
    const std::string before = game_.Hokjes();
    const MoveResult move = game_.SlideRow(handle);
    if (move.outcome == Outcome::Refused) {
        // Only a hidden handle refuses, and no one can press that.
        Refresh();
        return;
    }
    // A pressed handle that the slide hides keeps the keys until the slide has been told. Not
    // under an end-of-game box: the box has the keys, and the board shows the final position.
    if (move.outcome != Outcome::GameOver) {
        board_->HoldFocus();
    }
    FinishMove(move, SlideWords(before, game_.Hokjes(), handle,
                                RowStandOf(game_.Slider(), HandleRow(handle))));
    board_->FocusAfterSlide();
}

void Zorp::FinishMove(const MoveResult &move, const std::string &words) {
    if (move.outcome == Outcome::GameOver) {
        // The board and the status line show the outcome while the question is open.
        Refresh();
        Announce(words + " " + move.status);
        // No to playing again and No to quitting starts the next game all the same.
        if (!AskYesNo(move.question) && QuitGame()) {
            return;
        }
        game_.StartNextGame();
        Refresh();
        AnnounceOpening();
        return;
    }
    Refresh();
    Announce(move.outcome == Outcome::Played ? words + " " + TurnWords(game_.RedToMove()) : words);
}

void Zorp::Announce(const std::string &text) {
    board_->Announce(FromLocal(text));
}

void Zorp::AnnounceOpening() {
    // The status line too where it shows the names, as a sighted player sees them over the
    // board; the next game after a finished one starts with it empty.
    const std::string &status = game_.Label1();
    Announce((status.empty() ? std::string() : status + ". ") +
             OpeningWords(game_.RedToMove(), game_.Player1(), game_.Player2()));
}

void Zorp::NewGame() {
    game_.NewGame();
    board_->SetKeyboardPlay(false);
    player1Panel_->show();
    player1Panel_->Box()->setFocus();
    player2Panel_->show();
}

void Zorp::Text1Enter() {
    game_.ConfirmPlayer1();
    Refresh();
    player1Panel_->hide();
    player2Panel_->Box()->setFocus();
}

void Zorp::Text2Enter() {
    game_.ConfirmPlayer2();
    player1Panel_->hide();
    player2Panel_->hide();
    Refresh();
    // After the panels are gone, so the focus moves from the name box to the board in one step.
    board_->SetKeyboardPlay(true);
    board_->FocusFirstTarget();
    AnnounceOpening();
}

void Zorp::EnableBoardTargets() {
    game_.SetBoardTargetsEnabled(true);
    Refresh();
}

void Zorp::OpenSkinBrowser() {
    // The browser lies over the board and disables nothing: keys that were on a board target
    // go into it, so they never act on a target no one can see. Only keys reach a target's focus.
    const bool keysOnBoard = qobject_cast<ImageControlWidget *>(QApplication::focusWidget());
    SkinBrowser &browser = Browser();
    browser.show();
    if (keysOnBoard) {
        browser.Drive1()->setFocus(Qt::TabFocusReason);
    }
}

void Zorp::OpenColourPanel(ColourPanel *panel) {
    if (!panel->isVisible()) {
        KeysBefore(panel) = focusWidget();
    }
    game_.SetBoardTargetsEnabled(false);
    Refresh();
    panel->show();
}

QPointer<QWidget> &Zorp::KeysBefore(ColourPanel *panel) {
    return panel == backgroundPanel_ ? keysBeforeBackground_ : keysBeforeFont_;
}

void Zorp::ReturnKeysFrom(ColourPanel *panel) {
    QWidget *before = KeysBefore(panel);
    KeysBefore(panel) = nullptr;
    if (before != nullptr && before->isVisible() && before->isEnabled() &&
        before->focusPolicy() != Qt::NoFocus) {
        before->setFocus(Qt::OtherFocusReason);
    } else {
        board_->FocusFirstTarget();
    }
}

void Zorp::BackgroundDone() {
    board_->SetBackground(backgroundPanel_->Colour());
    backgroundPanel_->hide();
    EnableBoardTargets();
    ReturnKeysFrom(backgroundPanel_);
}

void Zorp::FontDone() {
    board_->SetStatusColour(fontPanel_->Colour());
    fontPanel_->hide();
    EnableBoardTargets();
    ReturnKeysFrom(fontPanel_);
}

bool Zorp::QuitGame() {
    if (!AskYesNo("Really Quit?")) {
        return false;
    }
    if (const std::error_code error = keeper_.Write()) {
        ShowGameMessage(this, SettingsNotSavedText(keeper_, error));
    }
    ending_ = true;
    endProgram_();
    return true;
}

void Zorp::SaveForSessionEnd() {
    // After a confirmed quit the settings are written already.
    if (ending_) {
        return;
    }
    ending_ = true;
    ReportUnseen(keeper_, keeper_.Write());
}

void Zorp::SaveForLostWindowSystem() {
    // Once is enough, also when both the window system's threads see it go; the second waits
    // for the first to finish writing, since the plugin ends the program as it returns.
    keeper_.WriteOnce([this](const std::error_code &error) { ReportUnseen(keeper_, error); });
}

void Zorp::KeepSettings() {
    keeper_.Keep(CurrentSettings());
}

void Zorp::closeEvent(QCloseEvent *event) {
    if (ending_ || QuitGame()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void Zorp::PlaySound(Sound sound) {
    sound_.Play(sound);
}

double Zorp::RandomFraction() {
    return random_.NextFraction();
}

bool Zorp::AskYesNo(const std::string &text) {
    QString message = FromLocal(text);
    message.replace('\r', '\n');
    return AskGameMessage(this, message);
}

} // namespace zorp::ui
