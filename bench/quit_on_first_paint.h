#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace zorp::bench {

// Ends the program when its window is painted for the first time, the moment a player would
// first see it. A window that never paints ends it too, with a failure. It is the window's
// child, so it ends with the window.
class QuitOnFirstPaint : public QObject {
public:
    explicit QuitOnFirstPaint(QObject &window) : QObject(&window) {
        window.installEventFilter(this);
        QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After this paint is done; exiting inside it would cut the paint short.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

} // namespace zorp::bench
