// The rules' cost per move, with effects that do nothing, so only the rules are timed.
#include "game/effects.h"
#include "game/game.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

class QuietEffects : public zorp::Effects {
public:
    void PlaySound(zorp::Sound) override {}
    double RandomFraction() override { return 0.0; }
};

const std::vector<int> kCentredRows = {1, 2, 3, 4, 5, 6};

// A game as the window leaves it after both names were entered.
void StartGame(zorp::Game &game) {
    game.StartupTurnRule();
    game.LayoutColumnTargets();
    game.LayoutHandles();
    game.SetPosition(zorp::kEmptyBoard, kCentredRows);
}

// Nine drops that fill the board without a line of either colour (yellow begins):
//   r y r
//   y r y
//   y r y
constexpr std::array<int, 9> kFillWithoutLine = {1, 2, 3, 2, 1, 1, 3, 3, 2};

void BM_DropPiece(benchmark::State &state) {
    QuietEffects effects;
    zorp::Game game(effects);
    StartGame(game);
    for (auto _ : state) {
        game.SetPosition(zorp::kEmptyBoard, kCentredRows);
        game.StartupTurnRule();
        for (int column : kFillWithoutLine) {
            if (game.DropPiece(column).outcome != zorp::Outcome::Played) {
                state.SkipWithError("a drop was refused or ended the game");
                return;
            }
        }
        benchmark::DoNotOptimize(game.Hokjes().data());
    }
    if (game.Hokjes() != "ryryryyry")
        state.SkipWithError("the drops did not fill the board as planned");
    // One move is a drop; the reset between fills is shared out among them.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kFillWithoutLine.size()));
}

// The bottom row pushed right and back, each a whole move: shift, falls, redraw, game end.
void BM_SlideRow(benchmark::State &state) {
    QuietEffects effects;
    zorp::Game game(effects);
    StartGame(game);
    game.SetPosition("0000y0ry0", kCentredRows);
    for (auto _ : state) {
        if (game.SlideRow(3).outcome != zorp::Outcome::Played ||
            game.SlideRow(12).outcome != zorp::Outcome::Played) {
            state.SkipWithError("a slide was refused or ended the game");
            return;
        }
        benchmark::DoNotOptimize(game.Hokjes().data());
    }
    if (game.Hokjes() != "0000y0ry0")
        state.SkipWithError("the slides did not bring the row back");
    state.SetItemsProcessed(state.iterations() * 2);
}

// The test after every move, on a board where it finds nothing: the usual case.
void BM_CheckGameEndNoLine(benchmark::State &state) {
    QuietEffects effects;
    zorp::Game game(effects);
    StartGame(game);
    game.SetPosition("ryryryyry", kCentredRows);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.CheckGameEnd());
    state.SetItemsProcessed(state.iterations());
}

// A win: texts chosen, then the next game begun as after a Yes, and the win set up again.
void BM_CheckGameEndWin(benchmark::State &state) {
    QuietEffects effects;
    zorp::Game game(effects);
    StartGame(game);
    game.SetText1("Anna");
    game.SetText2("Bert");
    for (auto _ : state) {
        game.SetPosition("yy0rrr000", kCentredRows);
        benchmark::DoNotOptimize(game.CheckGameEnd());
        game.StartNextGame();
    }
    if (game.Hokjes() != zorp::kEmptyBoard)
        state.SkipWithError("the win did not reset the board");
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_DropPiece);
BENCHMARK(BM_SlideRow);
BENCHMARK(BM_CheckGameEndNoLine);
BENCHMARK(BM_CheckGameEndWin);

BENCHMARK_MAIN();
