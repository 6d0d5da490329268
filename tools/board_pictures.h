#pragma once

#include "raster.h"

#include <array>

namespace zorp::tools {

// The blue plate with three holes, 100 x 300, and its colour table.
Raster ColumnRaster();
std::array<Rgb, 16> ColumnTable();

// The white square with one hole, 100 x 100, and its colour table.
Raster HandleRaster();
std::array<Rgb, 16> HandleTable();

} // namespace zorp::tools
