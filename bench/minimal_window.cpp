// The toolkit's floor: an empty window shown and painted once, nothing else. With "--stay"
// it stays open, for its memory to be read.
#include "quit_on_first_paint.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <memory>

int main(int argc, char *argv[]) {
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    QApplication app(argc, argv);
    QWidget window;
    std::unique_ptr<zorp::bench::QuitOnFirstPaint> quit;
    if (!stay)
        quit = std::make_unique<zorp::bench::QuitOnFirstPaint>(window);
    window.show();
    return QApplication::exec();
}
