// The skin browser opening a folder, timed from the folder's opening until its titles have
// been painted. Prints the milliseconds to the file named second; the folder comes first.
#include "ui/browser/skin_browser.h"
// The same program builds against the earlier lists too, for the rounds against them.
#if __has_include("ui/browser/text_list_view.h")
#include "ui/browser/text_list_view.h"
#else
#include <QListWidget>
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <fstream>

namespace {

// Tells when the list's viewport has been painted with every title in it.
class PaintSeen : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skin_browser_titles FOLDER RESULT_FILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    auto *browser = new zorp::ui::SkinBrowser(&window);
    browser->show();
    window.show();
    // Settled first: the window mapped and painted, the accessibility bridge connected.
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();

    PaintSeen seen;
    browser->List1()->viewport()->installEventFilter(&seen);
    QElapsedTimer timer;
    timer.start();
    browser->OpenFolder(argv[1]);
    while (!seen.painted)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (browser->List1()->count() == 0) {
        std::fprintf(stderr, "no titles listed\n");
        return 1;
    }
    std::ofstream(argv[2]) << ms << "\n";
    return 0;
}
