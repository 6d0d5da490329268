// The floor of a splash: a frameless window on a coloured ground with one label of bold
// text in a named family, shown and painted once. With "--stay" it stays open.
#include "quit_on_first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>
#include <memory>

int main(int argc, char *argv[]) {
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    window.setWindowTitle("floor splash");
    window.setGeometry(76, 101, 317, 174);
    window.setAutoFillBackground(true);
    QPalette navy = window.palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    navy.setColor(QPalette::WindowText, QColor(255, 128, 255));
    window.setPalette(navy);
    QLabel label("ZORP!", &window);
    QFont font("Liberation Sans Narrow", 21);
    font.setBold(true);
    label.setFont(font);
    label.setGeometry(256, 24, 57, 33);
    std::unique_ptr<zorp::bench::QuitOnFirstPaint> quit;
    if (!stay)
        quit = std::make_unique<zorp::bench::QuitOnFirstPaint>(window);
    window.show();
    return QApplication::exec();
}
