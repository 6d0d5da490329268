#pragma once

#include <cstdint>

namespace zorp {

// The game's source of random fractions: a 24-bit linear congruential generator that is
// never seeded, so every run on every platform repeats the same sequence.
class LcgRandom {
public:
    double NextFraction();

private:
    std::uint32_t x_ = 327680;
};

} // namespace zorp
