// Showing a window and waiting until it has been painted once.

#include "ui/first_paint.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace zorp::ui {

namespace {

// Ends the loop once the window's first paint has been handled.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QEventLoop &loop) : loop_(loop) {}
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
            // The loop ends after this event, so the painted window reaches the screen first.
            loop_.quit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &loop_;
};

} // namespace

void ShowAndWaitForFirstPaint(QWidget &window, std::chrono::milliseconds limit) {
    QEventLoop loop;
    FirstPaintWatch watch(loop);
    window.installEventFilter(&watch);
    window.show();
    if (!watch.painted) {
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    window.removeEventFilter(&watch);
}

} // namespace zorp::ui
