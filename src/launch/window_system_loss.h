#pragma once

#include <QtGlobal>

#include <functional>

namespace zorp::launch {

// Qt ends the program by itself when the window system's connection breaks (exit(1) on X11,
// _exit(1) on Wayland, from whichever of its threads notices), and the one thing it does
// first is say so through the message handler. This watches for that message and runs
// `beforeTheEnd` before passing it on; it must touch no widget and may run on any thread.
// One instance at a time; the handler before it is put back when it ends.
class WindowSystemLoss {
public:
    explicit WindowSystemLoss(std::function<void()> beforeTheEnd);
    ~WindowSystemLoss();
    WindowSystemLoss(const WindowSystemLoss &) = delete;
    WindowSystemLoss &operator=(const WindowSystemLoss &) = delete;
};

} // namespace zorp::launch
