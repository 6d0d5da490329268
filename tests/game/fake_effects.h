#pragma once

#include "game/effects.h"
#include "game/game.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorp::test {

// Records the sounds the rules asked for and answers the random draws from a script.
class FakeEffects : public Effects {
public:
    std::vector<Sound> sounds;
    std::deque<double> fractions; // 0 when empty

    void PlaySound(Sound sound) override { sounds.push_back(sound); }
    double RandomFraction() override {
        if (fractions.empty()) {
            return 0.0;
        }
        const double f = fractions.front();
        fractions.pop_front();
        return f;
    }
};

// A game laid out as start-up leaves it, after the names were entered.
inline void StartGame(Game &game) {
    game.StartupTurnRule();
    game.LayoutColumnTargets();
    game.LayoutHandles();
    game.ShowBoard();
    game.RedrawBoard();
}

// The handles shown, 1 to 12: which way each row stands.
inline std::vector<int> VisibleHandles(const Game &game) {
    std::vector<int> visible;
    for (int i = 1; i <= 12; ++i) {
        if (game.SliderAt(i).visible) {
            visible.push_back(i);
        }
    }
    return visible;
}

// A board set directly, with the shapes redrawn from it; the rows stay where they stand.
inline void SetBoard(Game &game, const std::string &board) {
    ASSERT_TRUE(game.SetPosition(board, VisibleHandles(game))) << board;
}

inline void SetRedToMove(Game &game, bool red) {
    if (game.RedToMove() != red) {
        game.ToggleTurn();
    }
}

} // namespace zorp::test
