// Form2, the splash window, as designed.

#pragma once

#include <QColor>
#include <QRect>

namespace zorp::ui::splash {

// Form2 as designed, in twips where it has places: the window draws its picture of these at
// run time, the media generator draws the picture from them at build time.
struct Text {
    const char *name;
    const char *text;
    QColor colour;
    int left, top, width, height;
};

inline constexpr int kLeft = 1140, kTop = 1515, kWidth = 4755, kHeight = 2610;
inline const QColor kBackground{0, 0, 128};
inline const Text kTitle{"Label1", "ZORP!", QColor(255, 128, 255), 3840, 360, 855, 495};
inline const Text kHint{"Label2",
                        "Hmmmm... deze moet er maar iets anders uit zien dus.",
                        QColor(224, 224, 224),
                        120,
                        720,
                        3495,
                        495};
// Line1 runs from (120, 600) to (3840, 600), two pixels wide.
inline constexpr int kLineLeft = 120, kLineRight = 3840, kLineY = 600, kLineWidthPixels = 2;
inline const QColor kLineColour{128, 128, 255};

// The scales the picture is drawn at, in device pixels per pixel.
inline constexpr double kScales[] = {1.0, 1.5, 2.0, 3.0};

} // namespace zorp::ui::splash
