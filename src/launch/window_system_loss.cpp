#include "launch/window_system_loss.h"

#include <QString>

#include <array>

namespace zorp::launch {

namespace {

// Qt's handler takes no context of its own.
struct Watch {
    QtMessageHandler previous = nullptr;
    std::function<void()> beforeTheEnd;
};

Watch watch;

// Whether Qt's message says the window system's connection is gone.
bool SaysConnectionBroke(const QString &message) {
    // What the xcb and Wayland plugins say just before they end the program.
    static const std::array<QLatin1String, 3> kEndings = {
        QLatin1String("The X11 connection broke"),
        QLatin1String("The Wayland connection broke"),
        QLatin1String("The Wayland connection experienced a fatal error"),
    };
    for (const QLatin1String &ending : kEndings) {
        if (message.startsWith(ending)) {
            return true;
        }
    }
    return false;
}

void OnMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (SaysConnectionBroke(text)) {
        watch.beforeTheEnd();
    }
    watch.previous(type, context, text);
}

} // namespace

WindowSystemLoss::WindowSystemLoss(std::function<void()> beforeTheEnd) {
    watch.beforeTheEnd = std::move(beforeTheEnd);
    watch.previous = qInstallMessageHandler(OnMessage);
}

WindowSystemLoss::~WindowSystemLoss() {
    qInstallMessageHandler(watch.previous);
    watch = {};
}

} // namespace zorp::launch
