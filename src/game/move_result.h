#pragma once

#include <string>

namespace zorp {

enum class Outcome {
    Refused,  // nothing changed: a full column, no free piece, a handle out of place
    Played,   // the move was made and the turn has passed; the game goes on
    GameOver, // the move finished the game; the board waits for StartNextGame
};

// What a move came to. A finished game carries what the players are told, so the window can
// ask its question before the next game begins.
struct MoveResult {
    Outcome outcome = Outcome::Refused;
    // With GameOver: the status line while the question is open.
    std::string status;
    // With GameOver: the result text, a carriage return and the play-again prompt.
    std::string question;
};

} // namespace zorp
