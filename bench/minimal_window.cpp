// The toolkit's floor: an empty window shown and painted once, nothing else.
#include "quit_on_first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    zorp::bench::QuitOnFirstPaint quit(window);
    window.show();
    return QApplication::exec();
}
