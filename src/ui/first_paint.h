// Showing a window and waiting until it has been painted once.

#pragma once

#include <chrono>

class QWidget;

namespace zorp::ui {

// Shows the window and handles window events until it has been painted once, or until the
// limit has passed. Under a window manager a window is drawn only after the manager has put it
// on the screen, which one pass over the pending events does not wait for.
void ShowAndWaitForFirstPaint(QWidget &window, std::chrono::milliseconds limit);

} // namespace zorp::ui
