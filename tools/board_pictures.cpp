#include "board_pictures.h"

#include <cmath>
#include <cstdlib>

namespace zorp::tools {

namespace {

constexpr int kColumnBlues[15] = {115, 123, 132, 140, 148, 156, 165, 173,
                                  181, 193, 206, 214, 222, 239, 255};
constexpr int kHandleGreys[16] = {0,   24,  33,  49,  57,  66,  148, 156,
                                  173, 189, 198, 214, 231, 239, 247, 255};

// Pixel centres within radius + 0.5 of the centre pixel belong to the disc, so a disc
// 2r + 1 pixels across has hard edges.
bool InDisc(int x, int y, int cx, int cy, double across) {
    const double radius = across / 2.0;
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

std::uint8_t GreyIndex(int grey) {
    for (int i = 0; i < 16; ++i)
        if (kHandleGreys[i] == grey)
            return static_cast<std::uint8_t>(i);
    return 15;
}

// The rim's smoothing takes the grey of a short list that comes nearest to the blend of
// rim and ground; on the pale band two darker greys stand in for the paler ones.
std::uint8_t SmoothingGrey(double value, int ground) {
    constexpr int kOnWhite[] = {66, 189, 231};
    constexpr int kOnBand[] = {66, 173, 214};
    const int *greys = ground == 255 ? kOnWhite : kOnBand;
    int best = greys[0];
    for (int i = 1; i < 3; ++i)
        if (std::abs(greys[i] - value) < std::abs(best - value))
            best = greys[i];
    return GreyIndex(best);
}

// The pale band behind the top of the hole, soft at its edges.
int HandleGround(int y) {
    switch (y) {
    case 16:
    case 24:
        return 247;
    case 17:
    case 23:
        return 239;
    default:
        return (y > 17 && y < 23) ? 231 : 255;
    }
}

} // namespace

std::array<Rgb, 16> ColumnTable() {
    std::array<Rgb, 16> table{};
    for (int i = 0; i < 15; ++i)
        table[static_cast<std::size_t>(i) + 1] =
            Rgb{0, 0, static_cast<std::uint8_t>(kColumnBlues[i])};
    return table;
}

Raster ColumnRaster() {
    Raster raster(100, 300);
    for (int y = 0; y < raster.height; ++y) {
        // A straight fall from 255 to 115 in bands of 17 rows, each taking the nearest blue
        // of the table; neighbouring bands may share a blue.
        const double target = 255.0 - 140.0 * (y / 17) / ((raster.height - 1) / 17);
        int band = 1;
        for (int i = 0; i < 15; ++i)
            if (std::abs(kColumnBlues[i] - target) < std::abs(kColumnBlues[band - 1] - target))
                band = i + 1;
        for (int x = 0; x < raster.width; ++x) {
            const int square = y / 100;
            const bool hole = InDisc(x, y, 50, 100 * square + 50, 97.0);
            raster.at(x, y) = hole ? 0 : static_cast<std::uint8_t>(band);
        }
    }
    return raster;
}

std::array<Rgb, 16> HandleTable() {
    std::array<Rgb, 16> table{};
    for (int i = 0; i < 16; ++i) {
        const auto grey = static_cast<std::uint8_t>(kHandleGreys[i]);
        table[static_cast<std::size_t>(i)] = Rgb{grey, grey, grey};
    }
    return table;
}

Raster HandleRaster() {
    Raster raster(100, 100);
    constexpr int kRim = 33;
    constexpr int kSamples = 4;
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            if (InDisc(x, y, 50, 50, 95.0)) {
                raster.at(x, y) = 0;
                continue;
            }
            if (InDisc(x, y, 50, 50, 97.0)) {
                raster.at(x, y) = GreyIndex(kRim);
                continue;
            }
            // Outside the rim: blend the rim into the ground by how much of the pixel a
            // slightly larger disc covers.
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = x - 0.5 + (sx + 0.5) / kSamples - 50.0;
                    const double py = y - 0.5 + (sy + 0.5) / kSamples - 50.0;
                    covered += (px * px + py * py <= 49.5 * 49.5) ? 1 : 0;
                }
            const int ground = HandleGround(y);
            if (covered == 0) {
                raster.at(x, y) = GreyIndex(ground);
                continue;
            }
            const double share = static_cast<double>(covered) / (kSamples * kSamples);
            raster.at(x, y) = SmoothingGrey(kRim * share + ground * (1.0 - share), ground);
        }
    }
    return raster;
}

} // namespace zorp::tools
