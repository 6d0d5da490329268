#pragma once

#include <cstdint>
#include <vector>

namespace zorp::tools {

// The four built-in sounds as 8-bit unsigned samples at 44,100 per second, silence at 128.
std::vector<std::uint8_t> StartSamples();  // 191,520 samples
std::vector<std::uint8_t> MoveSamples();   // 13,568 samples
std::vector<std::uint8_t> SlideSamples();  // 16,960 samples
std::vector<std::uint8_t> RinkelSamples(); // 60,120 samples

} // namespace zorp::tools
