// What zorp.ini and the skins set on the window's controls, and what the controls give back.
#include "ui/board/board_view.h"
#include "ui/browser/skin_picture.h"
#include "ui/game_message.h"
#include "ui/panels/colour_panel.h"
#include "ui/panels/name_panel.h"
#include "ui/zorp_window.h"

#include "store/skin_file.h"

#include <QScrollBar>

namespace zorp::ui {

Settings Zorp::CurrentSettings() const {
    Settings settings;
    settings.skin = skin_;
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
    skin_ = settings.skin;
    backgroundPanel_->SetColour(settings.backColorR, settings.backColorG, settings.backColorB);
    fontPanel_->SetColour(settings.fontColorR, settings.fontColorG, settings.fontColorB);
    player1Panel_->SetName(settings.player1);
    player2Panel_->SetName(settings.player2);
    KeepSettings();
}

void Zorp::ApplyColours() {
    board_->SetBackground(backgroundPanel_->Colour());
    board_->SetStatusColour(fontPanel_->Colour());
}

void Zorp::StandardSkin() {
    if (AskYesNo("Reset skin to Standard the next time you ZORP?")) {
        skin_.clear();
        KeepSettings();
    }
}

std::error_code Zorp::LoadSkin(const std::string &path) {
    SkinFile file;
    // The path is taken only once the file is open, so a skin that cannot be read replaces
    // nothing, in the window or in zorp.ini.
    const std::error_code error = ReadSkinFile(path, file);
    if (!error) {
        skin_ = path;
        ApplySkinFile(file, SkinFolder(path));
        KeepSettings();
    }
    ApplyColours();
    return error;
}

void Zorp::LoadChosenSkin(const std::string &path) {
    // The browser is closed by now; without a word the player would see nothing happen.
    if (LoadSkin(path)) {
        ShowGameMessage(this, "This skin cannot be opened.");
    }
}

void Zorp::ApplySkinFile(const SkinFile &file, const std::string &folder) {
    for (std::size_t i = 0; i < file.pictureNames.size(); ++i) {
        if (!file.pictureNames[i]) {
            continue;
        }
        const int column = static_cast<int>(i) + 1;
        const bool handle = i == 3;
        QImage picture;
        // A missing or broken picture leaves the control's picture as it was.
        if (ReadSkinPicture(SkinPicturePath(folder, *file.pictureNames[i]),
                            handle ? board_->HandleDrawnSize() : board_->ColumnDrawnSize(column),
                            picture)) {
            continue;
        }
        if (handle) {
            board_->SetHandlePicture(picture);
        } else {
            board_->SetColumnPicture(column, picture);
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

} // namespace zorp::ui
