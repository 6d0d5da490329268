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

QRect AvailableArea(const QWidget &window) {
    const QScreen *screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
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
            const QRect area = AvailableArea(window_);
            const QRect frame = window_.frameGeometry();
            // Only once: a player may move the window where they like afterwards.
            deleteLater();
            window_.removeEventFilter(this);
            if (!area.isEmpty() && KeptInside(frame, area) != frame) {
                window_.move(KeptInside(frame, area).topLeft());
            }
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
    const QRect area = AvailableArea(window);
    const QRect place = window.geometry();
    if (!area.isEmpty() && KeptInside(place, area) != place) {
        window.move(KeptInside(place, area).topLeft());
    }
}

void KeepInsideScreen(QWidget &window) {
    MoveInsideScreen(window);
    new FrameWatch(window);
}

} // namespace zorp::ui
