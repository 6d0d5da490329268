// The window's own steps of start-up.

#include "ui/board/board_view.h"
#include "ui/panels/colour_panel.h"
#include "ui/screen_place.h"
#include "ui/twips.h"
#include "ui/zorp_window.h"

#include "store/windows_directory.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScrollBar>
#include <cstdio>

namespace zorp::ui {

void Zorp::Startup(QWidget &splash) {
    QCoreApplication::processEvents();
    hide();

    // The status line spans the designed outer width, so its text centres over the middle column.
    board_->PlaceStatusLine(TwipsRect(0, 360, 7200, 375));

    winDir_ = FindWinDir();
    if (winDir_.empty()) {
        // Settings in whatever folder the game was started from would be no one's.
        std::fputs("zorp: no home folder is known (HOME is not set and the user has none in "
                   "the password database); the settings are neither read nor saved\n",
                   stderr);
    } else {
        ReadSettingsFile();
    }

    game_.StartupTurnRule();
    // Laid out before the skin is loaded, so its pictures are scaled to the controls' own size.
    game_.LayoutColumnTargets();
    game_.LayoutHandles();
    Refresh();
    if (!skin_.empty()) {
        // A skin that is gone keeps its name: it may be back at the next start.
        LoadSkin(skin_);
    } else {
        ApplyColours();
    }

    // A status line in the background's own colour could never be read.
    if (backgroundPanel_->Colour() == fontPanel_->Colour()) {
        for (int i = 0; i < 3; ++i) {
            fontPanel_->Bar(i)->setValue(255 - backgroundPanel_->Bar(i)->value());
        }
        ApplyColours();
    }

    QCoreApplication::processEvents();
    splash.hide();
    // The client area, under the menu bar, opens at its designed place where the system allows
    // and the screen has room for the whole window there.
    const int menuHeight = menuBar()->sizeHint().height();
    move(ToPixels(1395), ToPixels(2100) - menuHeight);
    // Its size is known once its layout has run.
    layout()->activate();
    KeepInsideScreen(*this);
    show();
}

void Zorp::ReadSettingsFile() {
    Settings settings = CurrentSettings();
    // A file that cannot be read leaves the controls as designed.
    keeper_.ReadAtStartup(winDir_, settings);
    ApplySettings(settings);
}

} // namespace zorp::ui
