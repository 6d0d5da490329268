// A window kept inside the screen's available area.

#pragma once

#include <QRect>

class QWidget;

namespace zorp::ui {

// Where a window of this place and size stands so that it lies inside the screen's available
// area: where it is if it fits, else moved in no further than needed; one larger than the area
// is put at its top-left corner, so its title bar can be reached.
QRect KeptInside(const QRect &window, const QRect &available);

// Moves a window about to be shown inside its screen's available area.
void MoveInsideScreen(QWidget &window);
// The same, and once more when a window manager has put its frame around the window: the
// frame, unknown until then, is counted as part of the window.
void KeepInsideScreen(QWidget &window);

} // namespace zorp::ui
