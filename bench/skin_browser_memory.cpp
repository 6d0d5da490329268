// The skin browser's memory over a listing and its Cancel, twice: the resident size before
// the folder (given first) is opened, with its titles listed, after Cancel, listed again on
// the next opening and after the second Cancel. Writes the five sizes in KiB to the file named
// second.
#include "ui/browser/skin_browser.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

// Resident pages, from /proc/self/statm, in KiB.
long ResidentKiB() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Events handled, paints done and a moment for the accessibility bridge.
void Settle() {
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skin_browser_memory FOLDER RESULT_FILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    auto *browser = new zorp::ui::SkinBrowser(&window);
    browser->show();
    window.show();
    Settle();
    const long before = ResidentKiB();
    browser->OpenFolder(argv[1]);
    Settle();
    const long listed = ResidentKiB();
    browser->Command3()->click();
    Settle();
    const long cancelled = ResidentKiB();
    // Opened again: the same folder, listed anew where the browser let it go.
    browser->show();
    browser->OpenFolder(argv[1]);
    Settle();
    const long relisted = ResidentKiB();
    browser->Command3()->click();
    Settle();
    const long recancelled = ResidentKiB();
    std::ofstream(argv[2]) << before << ' ' << listed << ' ' << cancelled << ' ' << relisted << ' '
                           << recancelled << '\n';
    return 0;
}
