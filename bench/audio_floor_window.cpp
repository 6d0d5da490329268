// The empty window once more, with the one thing of Qt Multimedia that the game needs at
// start-up: the look at the default audio output. What it costs above the empty window is
// the part of the game's start-up that is the sound library's.
#include "quit_on_first_paint.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMediaDevices::defaultAudioOutput();
    QWidget window;
    zorp::bench::QuitOnFirstPaint quit(window);
    window.show();
    return QApplication::exec();
}
