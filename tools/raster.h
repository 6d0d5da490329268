#pragma once

#include <cstdint>
#include <vector>

namespace zorp::tools {

// A picture as colour-table indices, row by row from the top.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> index;

    Raster(int w, int h, std::uint8_t fill = 0)
        : width(w), height(h), index(static_cast<std::size_t>(w) * h, fill) {}
    std::uint8_t &at(int x, int y) { return index[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return index[static_cast<std::size_t>(y) * width + x]; }
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

} // namespace zorp::tools
