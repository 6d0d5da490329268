// Twips to pixels, in one place.

#pragma once

#include <QRect>
#include <cmath>

namespace zorp::ui {

// Every place in the game is in twips; widgets convert here, at 15 twips per
// device-independent pixel, and Qt scales those pixels for dense screens.
constexpr int kTwipsPerPixel = 15;

inline int ToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

// Both edges are rounded, so neighbouring cells share their border exactly.
inline QRect TwipsRect(int left, int top, int width, int height) {
    const int x = ToPixels(left);
    const int y = ToPixels(top);
    return {x, y, ToPixels(left + width) - x, ToPixels(top + height) - y};
}

} // namespace zorp::ui
