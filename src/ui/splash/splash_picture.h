// The splash window's built-in picture at each screen scale.

#pragma once

#include <QImage>

namespace zorp::ui {

// The splash window's built-in picture for a screen of `scale` device pixels per pixel, its
// device pixel ratio set to it: the picture drawn at that scale, or else the one drawn at the
// nearest scale, resized to the window's size there.
QImage SplashPicture(double scale);

} // namespace zorp::ui
