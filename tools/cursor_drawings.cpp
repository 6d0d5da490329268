#include "cursor_drawings.h"

#include <cmath>

namespace zorp::tools {

namespace {

// The disc fills rows 6 to 26 and columns 6 to 27.
constexpr double kDiscX = 16.5;
constexpr double kDiscY = 16.0;
constexpr double kDiscRx = 11.0;
constexpr double kDiscRy = 10.5;

bool InPiece(int x, int y) {
    const double u = (x - kDiscX) / kDiscRx;
    const double v = (y - kDiscY) / kDiscRy;
    return u * u + v * v <= 1.0;
}

IconImage LeftArrow32() {
    IconImage image(32, 32, Clear);
    auto paint = [&image](int x, int y) { image.at(x, y) = y <= 15 ? Silver : Black; };
    // The head: tip at rows 15 and 16 of the left edge, back 13 pixels in, rows 3 to 28.
    for (int x = 0; x <= 12; ++x)
        for (int y = 15 - x; y <= 16 + x; ++y)
            paint(x, y);
    // The shaft, rows 11 to 20, its far end cut at a slant and bevelled in mid grey.
    for (int y = 11; y <= 20; ++y) {
        const int bevel = 26 + (y - 11) / 2;
        for (int x = 13; x < 32; ++x) {
            if (x <= bevel)
                paint(x, y);
            else
                image.at(x, y) = Grey;
        }
    }
    return image;
}

// Halves the drawing; a 2 x 2 block shows its first opaque pixel, so thin tips survive.
IconImage Reduced(const IconImage &big) {
    IconImage small(big.width / 2, big.height / 2, Clear);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int k = 0; k < 4 && small.at(x, y) == Clear; ++k)
                small.at(x, y) = big.at(2 * x + k % 2, 2 * y + k / 2);
    return small;
}

IconImage Mirrored(const IconImage &image) {
    IconImage out(image.width, image.height, Clear);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.at(image.width - 1 - x, y) = image.at(x, y);
    return out;
}

} // namespace

IconImage TurnCursor(Colour fill, Colour edge) {
    IconImage image(32, 32, Clear);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!InPiece(x, y))
                continue;
            const bool outline = !InPiece(x - 1, y) || !InPiece(x + 1, y) || !InPiece(x, y - 1) ||
                                 !InPiece(x, y + 1);
            // The inner ring, about 15 pixels across, dotted every other pixel.
            const double distance = std::hypot(x - kDiscX, y - kDiscY);
            const bool dot = std::abs(distance - 7.5) < 0.5 && (x + y) % 2 == 0;
            image.at(x, y) = (outline || dot) ? edge : fill;
        }
    }
    return image;
}

IconImage SlideCursor(bool pointsLeft, int size) {
    IconImage image = LeftArrow32();
    if (!pointsLeft)
        image = Mirrored(image);
    return size == 16 ? Reduced(image) : image;
}

IconImage Loudspeaker() {
    IconImage image(32, 32, Clear);
    // The magnet: a small box at the back of the cone.
    for (int y = 12; y <= 19; ++y)
        for (int x = 5; x <= 10; ++x)
            image.at(x, y) = (y == 12 || y == 19 || x == 5) ? Black : Grey;
    // The cone widens from rows 12..19 to rows 5..26 as it opens to the right.
    for (int x = 11; x <= 18; ++x) {
        const int top = 12 - (x - 11);
        const int bottom = 19 + (x - 11);
        for (int y = top; y <= bottom; ++y)
            image.at(x, y) = (y == top || y == bottom || x == 18) ? Black : Yellow;
    }
    // Three sound lines, arcs growing away from the cone.
    for (int line = 0; line < 3; ++line) {
        const double radius = 5.0 + 4.0 * line;
        for (int y = 0; y < 32; ++y)
            for (int x = 20; x < 32; ++x) {
                const double distance = std::hypot(x - 16.0, y - 15.5);
                if (std::abs(distance - radius - 3.0) < 0.6 && std::abs(y - 15.5) < radius)
                    image.at(x, y) = Grey;
            }
    }
    return image;
}

} // namespace zorp::tools
