// What zorp.ini and the skins set on the window's controls, and what the controls give back.
#include "ui/board_view.h"
#include "ui/colour_panel.h"
#include "ui/local_text.h"
#include "ui/name_panel.h"
#include "ui/zorp_window.h"

#include "store/skin_file.h"

#include <QImageReader>
#include <QScrollBar>

namespace zorp::ui {

namespace {

QPixmap ReadGif(const QString &path) {
    // Only a GIF is a skin picture, whatever else the file might decode as.
    QImageReader reader(path, "gif");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

Settings Zorp::CurrentSettings() const {
    Settings settings;
    settings.skin = Local(skin_);
    settings.backColorR = backgroundPanel_->Bar(0)->value();
    settings.backColorG = backgroundPanel_->Bar(1)->value();
    settings.backColorB = backgroundPanel_->Bar(2)->value();
    settings.fontColorR = fontPanel_->Bar(0)->value();
    settings.fontColorG = fontPanel_->Bar(1)->value();
    settings.fontColorB = fontPanel_->Bar(2)->value();
    settings.player1 = player1Panel_->Name();
    settings.player2 = player2Panel_->Name();
    return settings;
}

void Zorp::ApplySettings(const Settings &settings) {
    skin_ = FromLocal(settings.skin);
    backgroundPanel_->SetColour(settings.backColorR, settings.backColorG, settings.backColorB);
    fontPanel_->SetColour(settings.fontColorR, settings.fontColorG, settings.fontColorB);
    player1Panel_->SetName(settings.player1);
    player2Panel_->SetName(settings.player2);
}

void Zorp::ApplyColours() {
    board_->SetBackground(backgroundPanel_->Colour());
    board_->SetStatusColour(fontPanel_->Colour());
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
        for (std::size_t i = 0; i < file.pictureNames.size(); ++i) {
            if (!file.pictureNames[i]) {
                continue;
            }
            // A missing or broken picture leaves the control's picture as it was.
            const QPixmap picture =
                ReadGif(FromLocal(SkinPicturePath(folder, *file.pictureNames[i])));
            if (picture.isNull()) {
                continue;
            }
            if (i < 3) {
                board_->SetColumnPicture(static_cast<int>(i) + 1, picture);
            } else {
                board_->SetHandlePicture(picture);
            }
        }
        std::array<QScrollBar *, 6> bars = {backgroundPanel_->Bar(0), backgroundPanel_->Bar(1),
                                            backgroundPanel_->Bar(2), fontPanel_->Bar(0),
                                            fontPanel_->Bar(1),       fontPanel_->Bar(2)};
        for (std::size_t i = 0; i < bars.size(); ++i) {
            if (file.colours[i]) {
                bars[i]->setValue(*file.colours[i]);
            }
        }
    }
    ApplyColours();
}

} // namespace zorp::ui
