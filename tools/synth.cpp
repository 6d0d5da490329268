/*
 * Mixes sounds as doubles, free of any range limit until ToSamples scales the whole track to 8
 * bits.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace zorp::tools {

void Track::Knock(Noise &noise, double start, double amplitude, double decay) {
    const auto first = static_cast<std::size_t>(start * kRate);
    // After seven decay times the knock is down to about 0.1 percent. Each sample draws from the
    // shared noise, so changing this length alters every later draw.
    const auto last = std::min(mix_.size(), first + static_cast<std::size_t>(7 * decay * kRate));
    for (std::size_t i = first; i < last; ++i) {
        const double t = (i - first) / kRate;
        mix_[i] += amplitude * std::exp(-t / decay) * noise.Next();
    }
}

void Track::SilenceFrom(double from, double fade) {
    const double end = from * kRate;
    // With a fade of 0 the ramp below is never reached, so nothing divides by zero.
    const double begin = (from - fade) * kRate;
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        if (i >= end)
            mix_[i] = 0.0;
        else if (i > begin)
            mix_[i] *= (end - i) / (end - begin);
    }
}

std::vector<std::uint8_t> Track::ToSamples() const {
    double peak = 0.0;
    for (double v : mix_)
        peak = std::max(peak, std::abs(v));
    // The loudest sample lands at 1 or 255; a silent track stays at 128.
    const double scale = peak > 0.0 ? 127.0 / peak : 0.0;
    std::vector<std::uint8_t> out(mix_.size());
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        const double value = std::clamp(std::round(128.0 + mix_[i] * scale), 0.0, 255.0);
        out[i] = static_cast<std::uint8_t>(value);
    }
    return out;
}

} // namespace zorp::tools
