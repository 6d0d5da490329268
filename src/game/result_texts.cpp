#include "game/result_texts.h"

#include <algorithm>

namespace zorp {

std::string DrawResultText(int draw) {
    switch (draw) {
    case 0:
        return "Game drawn.";
    case 1:
        return "This game ended in a draw.";
    case 2:
        return "Neither of the players won.";
    default:
        return "That was a close one.";
    }
}

// Not a mirror of the yellow table: the third names the loser alone, the fourth has no stop.
std::string RedWinsText(int draw, const std::string &player1, const std::string &player2) {
    switch (draw) {
    case 0:
        return player1 + " won the game!";
    case 1:
        return "Great game, " + player1 + "!";
    case 2:
        return player2 + " couldn't have it all...";
    default:
        return "Game, set and match for " + player1;
    }
}

std::string YellowWinsText(int draw, const std::string &player1, const std::string &player2) {
    switch (draw) {
    case 0:
        return "Winner: " + player2 + "!";
    case 1:
        return "Too bad, " + player1 + ", but " + player2 + " won.";
    case 2:
        return "Victory for " + player2 + "!";
    default:
        return "Game, set and match for " + player2 + ".";
    }
}

std::string PlayAgainPrompt(int draw) {
    switch (draw) {
    case 0:
        return "Wanna play again?";
    case 1:
        return "Another game?";
    case 2:
        return "Are you addicted yet?";
    default:
        return "Another 5 minutes of fun, or... Windows?";
    }
}

int DrawOfFour(double fraction) {
    // A source that strays outside [0, 1) still picks a row of the table.
    return std::clamp(static_cast<int>(4.0 * fraction), 0, 3);
}

} // namespace zorp
