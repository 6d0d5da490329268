#include "ui/client_area.h"
#include "ui/colour_panel.h"
#include "ui/local_text.h"
#include "ui/twips.h"
#include "ui/zorp_window.h"

#include "store/settings_file.h"
#include "store/windows_directory.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>

namespace zorp::ui {

void Zorp::Startup(QWidget &form2) {
    // main() asked for the start sound before the toolkit was up; this step only marks it.
    emit SoundRequested(Sound::StartSound);
    form2.show();
    QCoreApplication::processEvents();
    hide();

    // The status line spans the designed outer width, so its text centres over the middle column.
    label1_->setGeometry(TwipsRect(0, 360, 7200, 375));

    winDir_ = FromLocal(FindWinDir());
    const std::string iniPath = SettingsPath(Local(winDir_));
    AppendBanner(iniPath);
    Settings settings = CurrentSettings();
    ReadSettings(iniPath, settings);
    ApplySettings(settings);

    game_.StartupTurnRule();
    if (!skin_.isEmpty()) {
        LoadSkin(skin_);
    } else {
        ApplyColours();
    }

    // A status line in the background's own colour could never be read.
    if (picture2_->Colour() == picture3_->Colour()) {
        for (int i = 0; i < 3; ++i) {
            picture3_->Bar(i)->setValue(255 - picture2_->Bar(i)->value());
        }
        ApplyColours();
    }

    game_.LayoutColumnTargets();
    game_.LayoutHandles();
    Refresh();

    QCoreApplication::processEvents();
    form2.hide();
    // The client area, under the menu bar, opens at its designed place where the system allows.
    const int menuHeight = menuBar()->sizeHint().height();
    move(ToPixels(1395), ToPixels(2100) - menuHeight);
    show();
}

} // namespace zorp::ui
