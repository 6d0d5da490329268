// A window kept inside the screen's available area.

#include "ui/screen_place.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zorp::ui {

namespace {

int SpanInside(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// Moves the window so that `place`, its outline with or without a frame, lies inside its
// screen's available area.
void MoveInside(QWidget &window, const QRect &place) {
    const QScreen *screen = window.screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (!area.isEmpty() && KeptInside(place, area) != place) {
        window.move(KeptInside(place, area).topLeft());
    }
}

// Waits for the frame: until a window manager has framed the window its frame is unknown.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget &window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (watched == &window_ && placed && window_.frameGeometry() != window_.geometry()) {
            // Only once: a player may move the window where they like afterwards.
            deleteLater();
            window_.removeEventFilter(this);
            MoveInside(window_, window_.frameGeometry());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &window_;
};

} // namespace

QRect KeptInside(const QRect &window, const QRect &available) {
    return {SpanInside(window.left(), window.width(), available.left(), available.width()),
            SpanInside(window.top(), window.height(), available.top(), available.height()),
            window.width(), window.height()};
}

void MoveInsideScreen(QWidget &window) {
    MoveInside(window, window.geometry());
}

void KeepInsideScreen(QWidget &window) {
    MoveInsideScreen(window);
    new FrameWatch(window);
}

} // namespace zorp::ui
