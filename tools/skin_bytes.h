#pragma once

#include "raster.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorp::tools {

// A .zrp file: the title and the four picture base names, each behind a length byte of 100
// plus its length, then the background and font colours. Texts are at most 155 bytes.
std::vector<std::uint8_t> SkinBytes(const std::string &title,
                                    const std::array<std::string, 4> &pictureNames, Rgb background,
                                    Rgb font);

} // namespace zorp::tools
