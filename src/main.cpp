#include "ui/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    zorp::ui::SplashWindow form2;
    zorp::ui::Zorp zorp;
    zorp.Startup(form2);
    return QApplication::exec();
}
