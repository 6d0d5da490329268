#pragma once

#include "game/move_result.h"

#include <string>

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
    // The "Game Message:" box with Yes and No, Yes the default; true on Yes.
    virtual bool AskYesNo(const std::string &text) = 0;
    // Asks "Really Quit?": Quit when the program is ending, Refused when the players said No.
    virtual MoveResult QuitGame() = 0;
};

} // namespace zorp
