#pragma once

namespace zorp {

// What a step of the game came to; the one way the rules and the window say that the
// program is ending.
enum class MoveResult {
    Refused, // nothing changed: a full column, no free piece, a handle out of place, a declined
             // quit
    Done,    // the step was made and play goes on
    Quit,    // the players confirmed quitting; the program is ending and the caller stops at once
};

} // namespace zorp
