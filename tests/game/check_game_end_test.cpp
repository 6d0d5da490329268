/*
 * Checks how a game ends: which lines give a win or a draw, what the status line and the question
 * say, and what has to wait for StartNextGame. A position is laid down with SetBoard and judged
 * either directly by CheckGameEnd or through the DropPiece or SlideRow that completes a line. The
 * final board, the result in Label1 and the turn then stay as they are until StartNextGame empties
 * the board, centres the rows and passes the turn. The fake effects script the random draws that
 * pick the texts and record the sounds.
 */
#include "fake_effects.h"

#include <gtest/gtest.h>

namespace zorp::test {
namespace {

class CheckGameEndTest : public ::testing::Test {
protected:
    // Declared before game because game is constructed with it; members are built in the order
    // they are declared.
    FakeEffects effects;
    Game game{effects};
    void SetUp() override {
        StartGame(game);
        game.SetText1("One");
        game.SetText2("Two");
    }
};

struct LineCase {
    // Becomes part of the test's name, so it must be unique within the suite and fit for an
    // identifier.
    std::string name;
    std::string board;
    std::string status; // empty: the game goes on
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LineTest : public CheckGameEndTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, CompletedLinesDecideTheResult) {
    SetBoard(game, GetParam().board);
    const MoveResult end = game.CheckGameEnd();
    if (GetParam().status.empty()) {
        EXPECT_EQ(end.outcome, Outcome::Played);
        EXPECT_TRUE(end.question.empty());
        // A check that finds no line must leave the position alone, since play goes on from it.
        EXPECT_EQ(game.Hokjes(), GetParam().board);
    } else {
        EXPECT_EQ(end.outcome, Outcome::GameOver);
        EXPECT_EQ(end.status, GetParam().status);
        // The status line shows the result while the question is open.
        EXPECT_EQ(game.Label1(), GetParam().status);
        game.StartNextGame();
        EXPECT_EQ(game.Hokjes(), "000000000");
        EXPECT_EQ(game.Label1(), "");
    }
}

// Lines of one colour give that colour the win, however many there are; lines of both colours give
// a draw. In "0ry0ry0ry" red holds the middle column and yellow the right one, so nobody wins.
// "00r0ry0rr" lacks just cell 7, which would finish both the bottom row and the diagonal 3-5-7.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(LineCase{"NoLine", "000000ryr", ""},
                      LineCase{"RedBottomRow", "000000rrr", "One wins!"},
                      LineCase{"RedMiddleRow", "000rrryyr", "One wins!"},
                      LineCase{"RedTopYellowMiddle", "rrryyyyrr", "It's a draw!"},
                      LineCase{"YellowLeftColumn", "y00y00yrr", "Two wins!"},
                      LineCase{"YellowMiddleColumn", "0y00y00yr", "Two wins!"},
                      LineCase{"AlmostTwoRedLines", "00r0ry0rr", ""},
                      LineCase{"RedRowAndDiagonal", "00r0ryrrr", "One wins!"},
                      LineCase{"RedFallingDiagonal", "r00yr0yyr", "One wins!"},
                      LineCase{"YellowRisingDiagonal", "00y0yryrr", "Two wins!"},
                      LineCase{"RedThenYellowColumn", "0ry0ry0ry", "It's a draw!"},
                      LineCase{"YellowThenRedColumn", "0yr0yr0yr", "It's a draw!"}),
    [](const auto &info) { return info.param.name; });

// One drop in column 1 turns before into after. The status and question expected are those of a
// single win.
struct TwoLineCase {
    std::string name;
    std::string before;
    bool redMoves;
    std::string after;
    std::string status;
    std::string question;
};

class TwoLineDropTest : public CheckGameEndTest,
                        public ::testing::WithParamInterface<TwoLineCase> {};

TEST_P(TwoLineDropTest, DropCompletingTwoLinesIsOneWin) {
    const TwoLineCase &c = GetParam();
    SetBoard(game, c.before);
    SetRedToMove(game, c.redMoves);
    // The first fraction picks the result text and the second the prompt; 0.0 takes the first text
    // of each.
    effects.fractions = {0.0, 0.0};
    const MoveResult move = game.DropPiece(1);
    EXPECT_EQ(move.outcome, Outcome::GameOver);
    EXPECT_EQ(move.status, c.status);
    // What the question is asked over: the result and the final position.
    EXPECT_EQ(game.Label1(), c.status);
    EXPECT_EQ(game.Hokjes(), c.after);
    EXPECT_EQ(move.question, c.question);
    // The move sound comes before the question; the other side starts the next game.
    EXPECT_EQ(effects.sounds, std::vector<Sound>{Sound::SoundMove});
    EXPECT_EQ(game.RedToMove(), c.redMoves) << "the turn passes only with the next game";
    game.StartNextGame();
    // The side that finished the game does not begin the next one.
    EXPECT_EQ(game.RedToMove(), !c.redMoves);
}

// The bottom row and the diagonal from the top-right at once.
INSTANTIATE_TEST_SUITE_P(
    TwoLines, TwoLineDropTest,
    ::testing::Values(TwoLineCase{"Red", "00r0ry0rr", true, "00r0ryrrr", "One wins!",
                                  "One won the game!\rWanna play again?"},
                      TwoLineCase{"Yellow", "00y0yr0yy", false, "00y0yryyy", "Two wins!",
                                  "Winner: Two!\rWanna play again?"}),
    [](const auto &info) { return info.param.name; });

// The fields result and prompt are the random fractions handed out, not the texts themselves.
struct TextCase {
    std::string name;
    std::string board;
    double result;
    double prompt;
    std::string message;
};

class TextTest : public CheckGameEndTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, MessageIsResultCarriageReturnPrompt) {
    SetBoard(game, GetParam().board);
    // The order matters: 0.3 then 0.0 gives the second result text with the first prompt, while
    // the reverse would give the first result text with the second prompt.
    effects.fractions = {GetParam().result, GetParam().prompt};
    EXPECT_EQ(game.CheckGameEnd().question, GetParam().message);
    EXPECT_TRUE(effects.fractions.empty()) << "exactly two draws";
}

// Four times the fraction, rounded down, is the number of the text: 0.3 gives 1.2 and so text 1,
// 0.6 gives 2.4 and text 2, 0.8 gives 3.2 and text 3. Each winner has its own four result texts,
// as has a draw, while the four prompts are shared.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextTest,
    ::testing::Values(
        TextCase{"Red0", "000000rrr", 0.0, 0.0, "One won the game!\rWanna play again?"},
        TextCase{"Red1", "000000rrr", 0.25, 0.25, "Great game, One!\rAnother game?"},
        TextCase{"Red2", "000000rrr", 0.5, 0.5,
                 "Two couldn't have it all...\rAre you addicted yet?"},
        TextCase{"Red3", "000000rrr", 0.99, 0.99,
                 "Game, set and match for One\rAnother 5 minutes of fun, or... Windows?"},
        TextCase{"Yellow0", "000000yyy", 0.0, 0.3, "Winner: Two!\rAnother game?"},
        TextCase{"Yellow1", "000000yyy", 0.3, 0.0, "Too bad, One, but Two won.\rWanna play again?"},
        TextCase{"Yellow2", "000000yyy", 0.6, 0.0, "Victory for Two!\rWanna play again?"},
        TextCase{"Yellow3", "000000yyy", 0.8, 0.0,
                 "Game, set and match for Two.\rWanna play again?"},
        TextCase{"Draw0", "0ry0ry0ry", 0.0, 0.0, "Game drawn.\rWanna play again?"},
        TextCase{"Draw1", "0ry0ry0ry", 0.25, 0.0, "This game ended in a draw.\rWanna play again?"},
        TextCase{"Draw2", "0ry0ry0ry", 0.5, 0.0, "Neither of the players won.\rWanna play again?"},
        TextCase{"Draw3", "0ry0ry0ry", 0.75, 0.0, "That was a close one.\rWanna play again?"}),
    [](const auto &info) { return info.param.name; });

TEST_F(CheckGameEndTest, NamesComeFromTheNameBoxesNotTheConfirmedLabels) {
    // Ann and Bob confirmed, then One and Two typed over them.
    game.SetText1("Ann");
    game.SetText2("Bob");
    game.ConfirmPlayer1();
    game.ConfirmPlayer2();
    game.SetText1("One");
    game.SetText2("Two");
    SetBoard(game, "000000yyy");
    // 0.3 picks the yellow text that mentions both players, so one message checks both name boxes.
    effects.fractions = {0.3, 0.0};
    const MoveResult end = game.CheckGameEnd();
    EXPECT_EQ(end.status, "Two wins!");
    EXPECT_EQ(end.question, "Too bad, One, but Two won.\rWanna play again?");
}

TEST_F(CheckGameEndTest, SlideCompletingOnlyTheOpponentsLineLetsTheOpponentWin) {
    // Handle 6 pushes the bottom row left, turning "0yy" into "yy0". The yellow piece in cell 6
    // then falls into cell 9 and completes the row, though it was red's move.
    SetBoard(game, "00000y0yy");
    SetRedToMove(game, true);
    EXPECT_EQ(game.SlideRow(6).status, "Two wins!");
}

TEST_F(CheckGameEndTest, SlideCompletingBothColoursIsADrawAndRecentresRows) {
    // Handle 3 pushes the bottom row right: "ryr" becomes "0ry" and its right red piece drops off.
    // With "0ry" in all three rows, red has the middle column and yellow the right one.
    SetBoard(game, "0ry0ryryr");
    EXPECT_EQ(game.SlideRow(3).status, "It's a draw!");
    game.StartNextGame();
    for (int i = 1; i <= 12; ++i) {
        // Handles 1 to 6 are the ones shown when the three rows are centred; the slide had left
        // the bottom row to the right.
        EXPECT_EQ(game.SliderAt(i).visible, i <= 6) << i;
    }
    EXPECT_EQ(game.Hokjes(), "000000000");
    for (const Shape &piece : game.Red()) {
        // 250 is the width of a piece in stock, against 1000 on the board.
        EXPECT_EQ(piece.width, 250);
    }
}

// What follows the question, after Yes and after No with a declined quit alike.
TEST_F(CheckGameEndTest, NextGameRecentresRowsEmptiesTheBoardAndPassesTheTurn) {
    SetBoard(game, "00000y0yy");
    game.SlideRow(1); // top row out of centre
    // Set after the first slide, because a slide that is played passes the turn itself.
    SetRedToMove(game, true);
    EXPECT_EQ(game.SlideRow(6).outcome, Outcome::GameOver);
    game.StartNextGame();
    EXPECT_EQ(game.Hokjes(), "000000000");
    EXPECT_EQ(game.Label1(), "");
    // Handle 1 gave way to handle 10 when the top row went right, so this pair shows that the row
    // is back in the centre.
    EXPECT_EQ(game.SliderAt(1).visible, true);
    EXPECT_EQ(game.SliderAt(10).visible, false);
    EXPECT_FALSE(game.RedToMove());
}

// One finishing move, by drop or by slide. A column other than 0 means a drop and handle is then
// ignored.
struct FinishingCase {
    std::string name;
    std::string before;
    int column; // 0: a slide
    int handle;
    std::string after;
    std::string status;
    std::vector<int> handlesAfter;
};

class FinishingMoveTest : public CheckGameEndTest,
                          public ::testing::WithParamInterface<FinishingCase> {};

// A confirmed quit ends the program on this position: nothing of the next game may come first.
TEST_P(FinishingMoveTest, FinishedGameWaitsForTheNextGame) {
    const FinishingCase &c = GetParam();
    SetBoard(game, c.before);
    SetRedToMove(game, true);
    const MoveResult move = c.column != 0 ? game.DropPiece(c.column) : game.SlideRow(c.handle);
    EXPECT_EQ(move.outcome, Outcome::GameOver);
    EXPECT_EQ(game.Hokjes(), c.after);               // no reset
    EXPECT_EQ(game.Label1(), c.status);              // still the result
    EXPECT_TRUE(game.RedToMove());                   // no ToggleTurn
    // In the slide case handle 9 has replaced 6, which shows the bottom row still pushed left.
    EXPECT_EQ(VisibleHandles(game), c.handlesAfter); // the rows stay where the move left them
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FinishingMoveTest,
    ::testing::Values(
        FinishingCase{"Drop", "000000rr0", 3, 0, "000000rrr", "One wins!", {1, 2, 3, 4, 5, 6}},
        // Red pushes the bottom row left and completes yellow's line.
        FinishingCase{"Slide", "00000y0yy", 0, 6, "000000yyy", "Two wins!", {1, 2, 3, 4, 5, 9}}),
    [](const auto &info) { return info.param.name; });

TEST_F(CheckGameEndTest, StatusLineStaysEmptyAfterAFinishedGame) {
    game.ConfirmPlayer1();
    game.ConfirmPlayer2();
    ASSERT_EQ(game.Label1(), "One vs. Two");
    SetBoard(game, "000000rrr");
    game.CheckGameEnd();
    game.StartNextGame();
    // The result had replaced "One vs. Two", and StartNextGame clears the line rather than
    // bringing the names back.
    EXPECT_EQ(game.Label1(), "");
}

} // namespace
} // namespace zorp::test
