#include "ui/zorp_window.h"

#include "media/builtin_media.h"
#include "media/sound_player.h"
#include "store/settings_file.h"
#include "store/skin_file.h"
#include "ui/client_area.h"
#include "ui/colour_panel.h"
#include "ui/fonts.h"
#include "ui/image_control_widget.h"
#include "ui/local_text.h"
#include "ui/name_panel.h"
#include "ui/skin_browser.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

namespace zorp::ui {

namespace {

void Place(QWidget *widget, const ImageControl &control) {
    widget->setGeometry(TwipsRect(control.left, control.top, control.width, control.height));
}

QPixmap ReadGif(const QString &path) {
    // Only a GIF is a skin picture, whatever else the file might decode as.
    QImageReader reader(path, "gif");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

Zorp::Zorp(media::SoundPlayer &sound) : sound_(sound) {
    setObjectName("Zorp");
    setWindowTitle("Zorp! v1.0");
    // A fixed single border: a close box and system menu, nothing to resize or minimise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(media::WindowIcon());
    endProgram_ = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            window->hide();
        }
        QCoreApplication::exit(0);
    };

    surface_ = new ClientArea(game_, this);
    surface_->setFixedSize(TwipsRect(0, 0, 7080, 4965).size());
    setCentralWidget(surface_);
    BuildControls();
    BuildMenus();
    BuildTabOrder();
    NameForScreenReaders();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Refresh();
}

Zorp::~Zorp() = default;

void Zorp::BuildMenus() {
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
            this, [this] { OpenColourPanel(picture2_); });
    connect(action(options, "MenuOptionsFontColor", "Font Color"), &QAction::triggered, this,
            [this] { OpenColourPanel(picture3_); });
    options->addSeparator()->setObjectName("empty01");
    connect(action(options, "MenuOptionsLoadSkin", "Load Skin"), &QAction::triggered, picture5_,
            &QWidget::show);
    connect(action(options, "MenuOptionsSnandard", "Standard Skin"), &QAction::triggered, this,
            &Zorp::StandardSkin);
}

void Zorp::BuildControls() {
    const QPixmap speaker = media::LoudspeakerPicture();
    const std::array<std::pair<const char *, QRect>, 4> holders = {{
        {"StartSound", TwipsRect(5280, 0, 375, 255)},
        {"SoundMove", TwipsRect(3960, 0, 375, 255)},
        {"SoundSlide", TwipsRect(4320, 0, 375, 255)},
        {"SoundSlideRinkel", TwipsRect(4680, 0, 495, 255)},
    }};
    for (std::size_t i = 0; i < holders.size(); ++i) {
        auto *holder = new QLabel(surface_);
        holder->setObjectName(holders[i].first);
        holder->setGeometry(holders[i].second);
        // Made from the source for the screen's own pixels, so a dense screen shows it sharp.
        const qreal ratio = holder->devicePixelRatioF();
        QPixmap picture =
            speaker.scaled(holder->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        holder->setPixmap(picture);
        holder->setFrameShape(QFrame::Box);
        holder->setEnabled(false);
        soundHolders_[i] = holder;
    }

    label1_ = new QLabel(surface_);
    label1_->setObjectName("Label1");
    label1_->setGeometry(TwipsRect(960, 360, 5055, 375));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFont(ImpactFont(12));
    label1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetStatusColour(Qt::white);

    const QPixmap column = media::ColumnPicture();
    for (int i = 0; i < 3; ++i) {
        auto *target = new ImageControlWidget(surface_);
        target->setObjectName(QString("Row%1").arg(i + 1));
        target->SetPicture(column);
        connect(target, &ImageControlWidget::Clicked, this, [this, i] { DropPiece(i + 1); });
        row_[i] = target;
    }
    const QPixmap handle = media::HandlePicture();
    for (int h = 1; h <= 12; ++h) {
        auto *target = new ImageControlWidget(surface_);
        target->setObjectName(QString("Slider(%1)").arg(h));
        target->SetPicture(handle);
        connect(target, &ImageControlWidget::Clicked, this, [this, h] { SlideRow(h); });
        slider_[h - 1] = target;
    }

    // Created from the bottom of the stack up; the raise calls below keep that order.
    picture4_ = new NamePanel("Picture4", "Label5", "Player 2 enter your name:", "Text2", surface_);
    picture1_ = new NamePanel("Picture1", "Label2", "Player 1 enter your name:", "Text1", surface_);
    picture2_ = new ColourPanel({"Picture2",
                                 "Label3",
                                 "Background Color:",
                                 {"Shape1", "Shape2", "Shape3"},
                                 {"RScroll", "GScroll", "Bscroll"},
                                 "BGSample",
                                 "Command1"},
                                surface_);
    picture3_ = new ColourPanel({"Picture3",
                                 "Label4",
                                 "Font Color:",
                                 {"Shape7", "Shape6", "Shape5"},
                                 {"RScroll2", "GScroll2", "BScroll2"},
                                 "FontSample",
                                 "Command2"},
                                surface_);
    picture5_ = new SkinBrowser(surface_);
    picture1_->setGeometry(TwipsRect(1680, 1320, 3735, 1455));
    picture4_->setGeometry(TwipsRect(1680, 1320, 3735, 1455));
    picture2_->setGeometry(TwipsRect(1680, 1320, 3735, 2055));
    picture3_->setGeometry(TwipsRect(1680, 1320, 3735, 2055));
    picture5_->setGeometry(TwipsRect(1440, 960, 4455, 2895));
    for (QWidget *panel :
         std::initializer_list<QWidget *>{picture4_, picture1_, picture2_, picture3_, picture5_}) {
        panel->raise();
    }

    connect(picture1_->Box(), &QLineEdit::returnPressed, this, &Zorp::Text1Enter);
    connect(picture4_->Box(), &QLineEdit::returnPressed, this, &Zorp::Text2Enter);
    connect(picture1_->Box(), &QLineEdit::textChanged, this,
            [this] { SyncName(picture1_->Box(), game_.Text1); });
    connect(picture4_->Box(), &QLineEdit::textChanged, this,
            [this] { SyncName(picture4_->Box(), game_.Text2); });
    connect(picture2_, &ColourPanel::Done, this, &Zorp::BackgroundDone);
    connect(picture3_, &ColourPanel::Done, this, &Zorp::FontDone);
    connect(picture5_, &SkinBrowser::SkinChosen, this, &Zorp::LoadSkin);
}

void Zorp::BuildTabOrder() {
    const std::vector<QWidget *> order = {picture1_,
                                          picture1_->Box(),
                                          picture2_,
                                          picture2_->Bar(0),
                                          picture2_->Bar(1),
                                          picture2_->Bar(2),
                                          picture2_->DoneButton(),
                                          picture3_,
                                          picture3_->DoneButton(),
                                          picture3_->Bar(2),
                                          picture3_->Bar(1),
                                          picture3_->Bar(0),
                                          picture4_,
                                          picture4_->Box(),
                                          picture5_,
                                          picture5_->Drive1(),
                                          picture5_->Dir1(),
                                          picture5_->File1(),
                                          picture5_->List1(),
                                          picture5_->Command3()};
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void Zorp::NameForScreenReaders() {
    for (int i = 0; i < 3; ++i) {
        row_[i]->setAccessibleName(QString("Column %1").arg(i + 1));
        row_[i]->setAccessibleDescription(QString("Drop a piece into column %1").arg(i + 1));
    }
    const QStringList rows = {"top", "middle", "bottom"};
    for (int h = 1; h <= 12; ++h) {
        // Handles 1 to 3 and 7 to 9 push their row right, the others left.
        const bool right = h <= 3 || (h >= 7 && h <= 9);
        slider_[h - 1]->setAccessibleName(
            QString("Push %1 row %2").arg(rows[(h - 1) % 3], right ? "right" : "left"));
        slider_[h - 1]->setAccessibleDescription(
            QString("Slide the %1 row one step to the %2")
                .arg(rows[(h - 1) % 3], right ? "right" : "left"));
    }
    picture1_->setAccessibleName("Player 1 name panel");
    picture4_->setAccessibleName("Player 2 name panel");
    picture1_->Box()->setAccessibleName("Player 1 name");
    picture4_->Box()->setAccessibleName("Player 2 name");
    picture2_->setAccessibleName("Background colour panel");
    picture3_->setAccessibleName("Font colour panel");
    picture5_->setAccessibleName("Skin browser");
    const QStringList components = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        picture2_->Bar(i)->setAccessibleName("Background " + components[i]);
        picture3_->Bar(i)->setAccessibleName("Font " + components[i]);
    }
    label1_->setAccessibleName("Status");
}

void Zorp::SyncName(QLineEdit *box, std::string &name) {
    name = Local(box->text());
}

void Zorp::Refresh() {
    auto show = [](QWidget *widget, const ImageControl &control) {
        Place(widget, control);
        if (control.cursor != CursorPicture::None) {
            widget->setCursor(media::Cursor(control.cursor));
        }
        widget->setVisible(control.visible);
        widget->setEnabled(control.enabled);
    };
    for (int i = 0; i < 12; ++i) {
        show(slider_[i], game_.Slider[i]);
    }
    for (int i = 0; i < 3; ++i) {
        show(row_[i], game_.Row[i]);
    }
    label1_->setText(FromLocal(game_.Label1));
    surface_->update();
}

void Zorp::DropPiece(int column) {
    if (ending_ || game_.DropPiece(column) == MoveResult::Quit) {
        return;
    }
    Refresh();
}

void Zorp::SlideRow(int handle) {
    if (ending_ || game_.SlideRow(handle) == MoveResult::Quit) {
        return;
    }
    Refresh();
}

void Zorp::NewGame() {
    game_.Hokjes = "000000000";
    picture1_->show();
    picture1_->Box()->setFocus();
    picture4_->show();
}

void Zorp::Text1Enter() {
    game_.Player1 = Local(picture1_->Box()->text());
    EnableBoardTargets();
    picture1_->hide();
    picture4_->Box()->setFocus();
}

void Zorp::Text2Enter() {
    game_.Player2 = Local(picture4_->Box()->text());
    game_.SetBoardTargetsEnabled(true);
    picture1_->hide();
    game_.Label1 = game_.Player1 + " vs. " + game_.Player2;
    picture4_->hide();
    ShowBoard();
    game_.RedrawBoard();
    Refresh();
}

void Zorp::ShowBoard() {
    for (ImageControl &target : game_.Row) {
        target.visible = true;
    }
    game_.CentreAllRows();
}

void Zorp::EnableBoardTargets() {
    game_.SetBoardTargetsEnabled(true);
    Refresh();
}

void Zorp::OpenColourPanel(ColourPanel *panel) {
    game_.SetBoardTargetsEnabled(false);
    Refresh();
    panel->show();
}

void Zorp::BackgroundDone() {
    surface_->SetBackground(picture2_->Colour());
    picture2_->hide();
    EnableBoardTargets();
}

void Zorp::FontDone() {
    SetStatusColour(picture3_->Colour());
    picture3_->hide();
    EnableBoardTargets();
}

void Zorp::ApplyColours() {
    surface_->SetBackground(picture2_->Colour());
    SetStatusColour(picture3_->Colour());
}

void Zorp::SetStatusColour(const QColor &colour) {
    QPalette palette = label1_->palette();
    palette.setColor(QPalette::WindowText, colour);
    label1_->setPalette(palette);
}

void Zorp::StandardSkin() {
    if (AskYesNo("Reset skin to Standard the next time you ZORP?")) {
        skin_.clear();
    }
}

void Zorp::LoadSkin(const QString &path) {
    skin_ = path;
    const std::string localPath = Local(path);
    const SkinFile file = ReadSkinFile(localPath);
    if (file.opened) {
        const std::string folder = SkinFolder(localPath);
        std::array<ImageControlWidget *, 4> targets = {row_[0], row_[1], row_[2], slider_[0]};
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (!file.pictureNames[i]) {
                continue;
            }
            // A missing or broken picture leaves the control's picture as it was.
            const QPixmap picture =
                ReadGif(FromLocal(SkinPicturePath(folder, *file.pictureNames[i])));
            if (!picture.isNull()) {
                targets[i]->SetPicture(picture);
            }
        }
        for (int h = 1; h < 12; ++h) {
            slider_[h]->SetPicture(slider_[0]->Picture());
        }
        std::array<QScrollBar *, 6> bars = {picture2_->Bar(0), picture2_->Bar(1),
                                            picture2_->Bar(2), picture3_->Bar(0),
                                            picture3_->Bar(1), picture3_->Bar(2)};
        for (std::size_t i = 0; i < bars.size(); ++i) {
            if (file.colours[i]) {
                bars[i]->setValue(*file.colours[i]);
            }
        }
    }
    ApplyColours();
}

Settings Zorp::CurrentSettings() const {
    Settings settings;
    settings.skin = Local(skin_);
    settings.backColorR = picture2_->Bar(0)->value();
    settings.backColorG = picture2_->Bar(1)->value();
    settings.backColorB = picture2_->Bar(2)->value();
    settings.fontColorR = picture3_->Bar(0)->value();
    settings.fontColorG = picture3_->Bar(1)->value();
    settings.fontColorB = picture3_->Bar(2)->value();
    settings.player1 = Local(picture1_->Box()->text());
    settings.player2 = Local(picture4_->Box()->text());
    return settings;
}

void Zorp::ApplySettings(const Settings &settings) {
    skin_ = FromLocal(settings.skin);
    picture2_->SetColour(settings.backColorR, settings.backColorG, settings.backColorB);
    picture3_->SetColour(settings.fontColorR, settings.fontColorG, settings.fontColorB);
    picture1_->Box()->setText(FromLocal(settings.player1));
    picture4_->Box()->setText(FromLocal(settings.player2));
}

bool Zorp::QuitGame() {
    if (!AskYesNo("Really Quit?")) {
        return false;
    }
    const std::string path = SettingsPath(Local(winDir_));
    const WriteResult written = WriteSettings(path, CurrentSettings());
    if (!written.ok) {
        QMessageBox box(
            QMessageBox::NoIcon, "Game Message:",
            QString("The settings could not be saved to %1: %2")
                .arg(QDir::toNativeSeparators(FromLocal(path)), FromLocal(written.reason)),
            QMessageBox::Ok, this);
        box.exec();
    }
    ending_ = true;
    endProgram_();
    return true;
}

void Zorp::closeEvent(QCloseEvent *event) {
    if (ending_ || QuitGame()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void Zorp::PlaySound(Sound sound) {
    emit SoundRequested(sound);
    sound_.Play(sound);
}

double Zorp::RandomFraction() {
    return random_.NextFraction();
}

bool Zorp::AskYesNo(const std::string &text) {
    // The board and the status line show the outcome while the question is open.
    Refresh();
    QString message = FromLocal(text);
    message.replace('\r', '\n');
    QMessageBox box(QMessageBox::NoIcon, "Game Message:", message,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

} // namespace zorp::ui
