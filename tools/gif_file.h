#pragma once

#include "raster.h"

#include <array>
#include <string>

namespace zorp::tools {

// Writes one interlaced image with a 16-entry global table, entry 0 transparent.
// Throws std::runtime_error when the file cannot be written.
void WriteGif(const std::string &path, const Raster &raster, const std::array<Rgb, 16> &table);

} // namespace zorp::tools
