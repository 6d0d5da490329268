#pragma once

namespace zorp {

// The four built-in sounds, named after the holders that carry them.
enum class Sound { StartSound, SoundMove, SoundSlide, SoundSlideRinkel };

// The rules' view of the outside world; the window implements it, tests replace it.
class Effects {
public:
    virtual ~Effects() = default;
    virtual void PlaySound(Sound sound) = 0;
    // Uniform in [0, 1).
    virtual double RandomFraction() = 0;
};

} // namespace zorp
