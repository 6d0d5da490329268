// What zorp.ini and the skins set on the window's controls, and what the controls give back.
#include "ui/board_view.h"
#include "ui/colour_panel.h"
#include "ui/local_text.h"
#include "ui/name_panel.h"
#include "ui/zorp_window.h"

#include "store/regular_file.h"
#include "store/skin_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QLineEdit>
#include <QScrollBar>

namespace zorp::ui {

namespace {

// Far more than any board picture needs, and little enough to hold.
constexpr std::size_t kMaxPictureBytes = 16 << 20;

QPixmap ReadGif(const QString &path) {
    // Read as a bounded regular file, so a pipe or a device named by a skin cannot stall
    // the window; one that cannot be read is no picture.
    std::string bytes;
    if (ReadRegularFile(Local(path), kMaxPictureBytes, bytes)) {
        return {};
    }
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    // Only a GIF is a skin picture, whatever else the file might decode as.
    QImageReader reader(&buffer, "gif");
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
    settings.player1 = Local(player1Panel_->Box()->text());
    settings.player2 = Local(player2Panel_->Box()->text());
    return settings;
}

void Zorp::ApplySettings(const Settings &settings) {
    skin_ = FromLocal(settings.skin);
    backgroundPanel_->SetColour(settings.backColorR, settings.backColorG, settings.backColorB);
    fontPanel_->SetColour(settings.fontColorR, settings.fontColorG, settings.fontColorB);
    player1Panel_->Box()->setText(FromLocal(settings.player1));
    player2Panel_->Box()->setText(FromLocal(settings.player2));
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
    // A skin file that cannot be opened loads nothing.
    if (SkinFile file; !ReadSkinFile(localPath, file)) {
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
