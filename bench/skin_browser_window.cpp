// The skin browser in a window of its own with a folder listed and the keys in the folder
// list, one Tab before the titles; prints "ready" once the titles are painted, then runs until
// it is ended. A screen reader's side presses the Tab.
#include "ui/browser/skin_browser.h"
// The same program builds against the earlier lists too, for the rounds against them.
#if __has_include("ui/browser/text_list_view.h")
#include "ui/browser/text_list_view.h"
#else
#include <QListWidget>
#endif

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// Says "ready" at the list's first paint with its titles in it.
class ReadyAtPaint : public QObject {
public:
    explicit ReadyAtPaint(QAbstractItemView *list) : list_(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!said_ && event->type() == QEvent::Paint && list_->model()->rowCount() > 0) {
            said_ = true;
            // After this paint, so the window is settled when the Tab comes.
            QTimer::singleShot(200, [] { std::printf("ready\n"), std::fflush(stdout); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView *list_;
    bool said_ = false;
};

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin_browser_window FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    // A main window, as the game's: a reader takes a bare widget's window for inactive.
    QMainWindow window;
    window.setWindowTitle("Title list");
    window.resize(320, 220);
    auto *browser = new zorp::ui::SkinBrowser(&window);
    window.setCentralWidget(browser);
    browser->setAccessibleName("Skin browser");
    browser->show();
    window.show();
    window.activateWindow();
    ReadyAtPaint ready(browser->List1());
    browser->List1()->viewport()->installEventFilter(&ready);
    // Once the window is up, as a player would: the folder opened, the keys in the folder list.
    QTimer::singleShot(300, browser, [browser, folder = std::string(argv[1])] {
        browser->OpenFolder(folder);
        browser->Dir1()->setFocus(Qt::TabFocusReason);
    });
    return app.exec();
}
