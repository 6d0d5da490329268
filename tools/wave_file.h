#pragma once

#include <cstdint>
#include <vector>

namespace zorp::tools {

// A RIFF WAVE file of 8-bit unsigned mono samples at 44,100 per second, with an 18-byte
// "fmt " chunk and a "fact" chunk before the data.
std::vector<std::uint8_t> WaveBytes(const std::vector<std::uint8_t> &samples);

} // namespace zorp::tools
