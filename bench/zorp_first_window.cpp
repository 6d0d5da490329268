// The game's own start-up, as src/main.cpp runs it, ending at the first paint of the
// main window.
#include "quit_on_first_paint.h"
#include "ui/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    zorp::ui::SplashWindow splash;
    zorp::ui::Zorp zorp;
    zorp::bench::QuitOnFirstPaint quit(zorp);
    zorp.Startup(splash);
    return QApplication::exec();
}
