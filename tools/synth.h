#pragma once

#include <cstdint>
#include <vector>

namespace zorp::tools {

constexpr double kRate = 44100.0;

// A fixed-seed generator, so every build writes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    // Uniform in [-1, 1).
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1.0;
    }
    // Uniform in [0, 1).
    double Fraction() { return (Next() + 1.0) / 2.0; }

private:
    std::uint32_t state_;
};

// A sound being mixed, in floating point.
class Track {
public:
    explicit Track(std::size_t samples) : mix_(samples, 0.0) {}
    std::size_t size() const { return mix_.size(); }
    double &operator[](std::size_t i) { return mix_[i]; }

    // A burst of noise starting at `start` seconds that dies away with time constant `decay`.
    void Knock(Noise &noise, double start, double amplitude, double decay);
    // Everything from `from` seconds on becomes silence, after a fade of `fade` seconds.
    void SilenceFrom(double from, double fade);
    // Scaled so the loudest sample reaches full scale, then rounded to 8 bits unsigned.
    std::vector<std::uint8_t> ToSamples() const;

private:
    std::vector<double> mix_;
};

} // namespace zorp::tools
