#pragma once

#include "game/effects.h"
#include "game/game.h"

#include <deque>
#include <string>
#include <vector>

namespace zorp::test {

// Records what the rules asked of the world and answers from scripts.
class FakeEffects : public Effects {
public:
    std::vector<Sound> sounds;
    std::vector<std::string> questions;
    std::deque<bool> answers;     // Yes when empty
    std::deque<double> fractions; // 0 when empty
    int quitCalls = 0;
    bool confirmQuit = false;

    void PlaySound(Sound sound) override { sounds.push_back(sound); }
    double RandomFraction() override {
        if (fractions.empty()) {
            return 0.0;
        }
        const double f = fractions.front();
        fractions.pop_front();
        return f;
    }
    bool AskYesNo(const std::string &text) override {
        questions.push_back(text);
        if (answers.empty()) {
            return true;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    MoveResult QuitGame() override {
        ++quitCalls;
        return confirmQuit ? MoveResult::Quit : MoveResult::Refused;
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

// A board set directly, with the shapes redrawn from it.
inline void SetBoard(Game &game, const std::string &board) {
    game.Hokjes = board;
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

inline void SetRedToMove(Game &game, bool red) {
    for (ImageControl &target : game.Row) {
        target.cursor = red ? CursorPicture::IconRed : CursorPicture::IconYellow;
    }
}

} // namespace zorp::test
