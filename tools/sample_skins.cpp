#include "sample_skins.h"

#include "byte_writer.h"
#include "gif_file.h"
#include "skin_bytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace zorp::tools {

namespace {

// What a skin's pictures are painted with: a colour-table index for a pixel of the ground,
// given its place and the column (1 to 3; 0 for the handle).
using Ground = std::uint8_t (*)(int x, int y, int column);

struct SampleSkin {
    std::string name;
    std::string title;
    std::array<Rgb, 16> table;
    Ground columnGround;
    Ground handleGround;
    // The ring around each hole, which keeps the pieces apart from a busy ground.
    std::uint8_t columnRim;
    std::uint8_t handleRim;
    // Each skin has a colour with a component of 0: a .zrp file is bytes, and without a zero
    // byte tools that guess (file, lintian) may take one for text in a national encoding.
    Rgb background;
    Rgb font;
};

double DistanceSquared(int x, int y, int cx, int cy) {
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy;
}

// A square of 100 x 100 pixels with a hole as wide as the built-in pictures' and a rim
// around it; `top` is the square's first row in the raster.
void PaintSquare(Raster &raster, int top, double holeAcross, int column, Ground ground,
                 std::uint8_t rim) {
    const double hole = holeAcross / 2.0;
    const double outer = hole + 4.0;
    for (int y = top; y < top + 100; ++y)
        for (int x = 0; x < raster.width; ++x) {
            const double distance = DistanceSquared(x, y, 50, top + 50);
            raster.at(x, y) = distance <= hole * hole     ? 0
                              : distance <= outer * outer ? rim
                                                          : ground(x, y, column);
        }
}

Raster ColumnPicture(const SampleSkin &skin, int column) {
    Raster raster(100, 300);
    for (int square = 0; square < 3; ++square)
        PaintSquare(raster, 100 * square, 97.0, column, skin.columnGround, skin.columnRim);
    return raster;
}

Raster HandlePicture(const SampleSkin &skin) {
    Raster raster(100, 100);
    PaintSquare(raster, 0, 95.0, 0, skin.handleGround, skin.handleRim);
    return raster;
}

// Grass in strokes of three greens, at a slant of its own in each column, beside
// straw-coloured handles.
SampleSkin Meadow() {
    std::array<Rgb, 16> table{};
    table[1] = {70, 140, 50};
    table[2] = {92, 165, 60};
    table[3] = {120, 190, 75};
    table[4] = {35, 80, 30};
    table[5] = {225, 200, 110};
    table[6] = {120, 80, 40};
    const Ground grass = [](int x, int y, int column) {
        const int stroke = (x * (column - 2) + y * 2) / 9;
        return static_cast<std::uint8_t>(1 + ((stroke % 3) + 3) % 3);
    };
    const Ground straw = [](int, int, int) { return std::uint8_t{5}; };
    return {"meadow", "Meadow", table, grass, straw, 4, 6, {58, 95, 0}, {250, 240, 170}};
}

// Stars scattered over a deep blue that darkens upwards, a sky of its own in each column;
// silver handles.
SampleSkin NightSky() {
    std::array<Rgb, 16> table{};
    table[1] = {14, 20, 60};
    table[2] = {26, 42, 100};
    table[3] = {255, 250, 225};
    table[4] = {190, 192, 208};
    table[5] = {70, 72, 90};
    const Ground sky = [](int x, int y, int column) {
        // A fixed hash of the place, so the stars stand still from build to build.
        const std::uint32_t hash = (static_cast<std::uint32_t>(x) * 73856093u) ^
                                   (static_cast<std::uint32_t>(y) * 19349663u) ^
                                   (static_cast<std::uint32_t>(column) * 83492791u);
        if (hash % 97 == 0)
            return std::uint8_t{3};
        return static_cast<std::uint8_t>(y % 100 < 50 ? 1 : 2);
    };
    const Ground silver = [](int, int, int) { return std::uint8_t{4}; };
    return {"night", "Night Sky", table, sky, silver, 4, 5, {0, 12, 40}, {255, 214, 102}};
}

void WriteSkin(const std::string &folder, const SampleSkin &skin) {
    std::array<std::string, 4> names;
    for (int column = 1; column <= 3; ++column) {
        names[static_cast<std::size_t>(column) - 1] = skin.name + std::to_string(column);
        WriteGif(folder + names[static_cast<std::size_t>(column) - 1] + ".gif",
                 ColumnPicture(skin, column), skin.table);
    }
    names[3] = skin.name + "h";
    WriteGif(folder + names[3] + ".gif", HandlePicture(skin), skin.table);
    WriteBytes(folder + skin.name + ".zrp",
               SkinBytes(skin.title, names, skin.background, skin.font));
}

} // namespace

void WriteSampleSkins(const std::string &folder) {
    for (const SampleSkin &skin : {Meadow(), NightSky()})
        WriteSkin(folder, skin);
}

} // namespace zorp::tools
