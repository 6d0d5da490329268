#pragma once

#include "raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zorp::tools {

// The standard 16-colour palette that icons of 4 bits per pixel use.
enum Colour : std::uint8_t {
    Black,
    DarkRed,
    DarkGreen,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White,
    // Not a colour of the palette: marks a pixel that the mask leaves out.
    Clear = 0xff
};

// One image of an icon file: square, 4 bits per pixel, Clear pixels transparent.
using IconImage = Raster;

// Writes an icon file holding the images in the order given.
void WriteIcon(const std::string &path, const std::vector<IconImage> &images);

// The bytes of that file.
std::vector<std::uint8_t> IconBytes(const std::vector<IconImage> &images);

} // namespace zorp::tools
