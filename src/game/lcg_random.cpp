/*
 * Each call advances the stored state in 64-bit arithmetic, so the product cannot overflow before
 * the modulus, then scales it below 1.
 */
#include "game/lcg_random.h"

namespace zorp {

double LcgRandom::NextFraction() {
    constexpr std::uint64_t kMultiplier = 1140671485;
    constexpr std::uint64_t kIncrement = 12820163;
    constexpr std::uint64_t kModulus = 1u << 24;
    x_ = static_cast<std::uint32_t>((x_ * kMultiplier + kIncrement) % kModulus);
    return static_cast<double>(x_) / static_cast<double>(kModulus);
}

} // namespace zorp
