#include "ui/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    zorp::ui::SplashWindow splash;
    zorp::ui::Zorp zorp;
    zorp.Startup(splash);
    return QApplication::exec();
}
