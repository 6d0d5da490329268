/*
 * Checks the sentences a screen reader is given for moves, boards, turns and handles. The
 * parameterised cases set a position, play one drop or slide through a real Game, and build the
 * words from the board string before the move and the one after it. Most of the plain tests hand
 * fixed values straight to the word functions. A board string holds nine cells, row by row from
 * the top: r, y or 0 for empty.
 */
#include "fake_effects.h"

#include "game/move_words.h"

#include <gtest/gtest.h>
#include <set>

namespace zorp::test {
namespace {

// A move played by the rules from a board, and what a screen reader is told it did.
struct SpokenMove {
    const char *name;
    std::string board;
    std::vector<int> handles; // shown before the move; the centred rows when empty
    bool redToMove;
    // Columns count from 1, so 0 is free to mean a slide.
    int column; // a drop when set, else a slide by `handle`
    int handle;
    std::string words;
};

class MoveWordsTest : public ::testing::TestWithParam<SpokenMove> {
protected:
    // Declared before the game, which is constructed with it. Its script stays empty, so a random
    // draw answers 0.
    FakeEffects effects;
    Game game{effects};
    void SetUp() override { StartGame(game); }
};

TEST_P(MoveWordsTest, SaysWhatTheMoveDid) {
    const SpokenMove &move = GetParam();
    ASSERT_TRUE(
        game.SetPosition(move.board, move.handles.empty() ? VisibleHandles(game) : move.handles));
    SetRedToMove(game, move.redToMove);
    // Copied before the move, because the words come from comparing the two boards.
    const std::string before = game.Hokjes();
    if (move.column != 0) {
        ASSERT_NE(game.DropPiece(move.column).outcome, Outcome::Refused);
        EXPECT_EQ(DropWords(before, game.Hokjes(), move.column), move.words);
    } else {
        ASSERT_NE(game.SlideRow(move.handle).outcome, Outcome::Refused);
        // Handles run in groups of three, top row to bottom row: 6 gives 5 % 3 + 1 = 3 and 9 gives
        // 8 % 3 + 1 = 3, both the bottom row.
        const int row = (move.handle - 1) % 3 + 1;
        // The stand is read after the slide, which is how a row pushed back is told as "now
        // centred".
        EXPECT_EQ(SlideWords(before, game.Hokjes(), move.handle, RowStandOf(game.Slider(), row)),
                  move.words);
    }
}

// With the bottom row at "ry0", a push left drops the red at its left end, while a push right
// drops nothing, as the right end is empty. In the list with 9 in place of 6 that row already
// stands left, and both 3 and 9 bring it back. The names become test names, so they must be unique
// and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveWordsTest,
    ::testing::Values(
        SpokenMove{
            "DropOnEmptyColumn", "000000000", {}, false, 2, 0, "Yellow in column 2, bottom row."},
        SpokenMove{"DropOnTopOfTwo", "00000y00r", {}, true, 3, 0, "Red in column 3, top row."},
        SpokenMove{"DropIntoMiddle", "000000y00", {}, true, 1, 0, "Red in column 1, middle row."},
        SpokenMove{"SlideLeftRedFallsOff",
                   "000000ry0",
                   {},
                   false,
                   0,
                   6,
                   "Bottom row pushed left, a red piece fell off."},
        SpokenMove{
            "SlideRightNothingFalls", "000000ry0", {}, true, 0, 3, "Bottom row pushed right."},
        SpokenMove{"SlideBackToCentre",
                   "000000ry0",
                   {1, 2, 3, 4, 5, 9},
                   true,
                   0,
                   3,
                   "Bottom row pushed right, now centred."},
        SpokenMove{"SlideByOuterHandle",
                   "000000ry0",
                   {1, 2, 3, 4, 5, 9},
                   true,
                   0,
                   9,
                   "Bottom row pushed right, now centred."},
        // Red pushes the middle row right: its piece falls off at the right end, the
        // yellow one above the gap left at the left end falls into it.
        SpokenMove{"SlideWithPiecesFalling",
                   "y00r0ry0r",
                   {},
                   true,
                   0,
                   2,
                   "Middle row pushed right, a red piece fell off, pieces above fell down."},
        SpokenMove{"SlideLeftYellowFallsOff",
                   "000000yr0",
                   {},
                   true,
                   0,
                   6,
                   "Bottom row pushed left, a yellow piece fell off."}),
    [](const auto &info) { return std::string(info.param.name); });

// Equal boards before and after mean that nothing was dropped. Column 2 is cells 1, 4 and 7 of the
// string, counted from 0: all taken in the first board, only cell 7 in the second, so there the
// words must give another reason.
TEST(DropWordsTest, ARefusedDropSaysWhy) {
    EXPECT_EQ(DropWords("0r00y00r0", "0r00y00r0", 2), "Column 2 is full.");
    // Red's five pieces are on the board.
    EXPECT_EQ(DropWords("r00r00ryr", "r00r00ryr", 2), "No piece left to drop.");
}

TEST(RowStandTest, ReadFromTheOuterHandleShown) {
    FakeEffects effects;
    Game game{effects};
    StartGame(game);
    EXPECT_EQ(RowStandOf(game.Slider(), 2), RowStand::Centred);
    game.SlideRow(5); // the middle row, left
    EXPECT_EQ(RowStandOf(game.Slider(), 2), RowStand::PushedLeft);
    // A slide changes the stand of its own row only.
    EXPECT_EQ(RowStandOf(game.Slider(), 1), RowStand::Centred);
    game.SlideRow(1); // the top row, right
    EXPECT_EQ(RowStandOf(game.Slider(), 1), RowStand::PushedRight);
}

TEST(BoardWordsTest, ColumnsTopToBottomRowsLeftToRight) {
    const std::string board = "y00r0ry0r";
    EXPECT_EQ(ColumnWords(board, 1), "Top to bottom: yellow, red, yellow.");
    EXPECT_EQ(ColumnWords(board, 2), "Top to bottom: empty, empty, empty.");
    EXPECT_EQ(ColumnWords(board, 3), "Top to bottom: empty, red, red.");
    EXPECT_EQ(RowWords(board, 1, RowStand::Centred), "Top row, centred, left to right: yellow, "
                                                     "empty, empty.");
    // The stand is passed in, not worked out from the board, so one board serves all three stands.
    EXPECT_EQ(RowWords(board, 3, RowStand::PushedLeft),
              "Bottom row, pushed left, left to right: yellow, empty, red.");
    EXPECT_EQ(RowWords(board, 2, RowStand::PushedRight),
              "Middle row, pushed right, left to right: red, empty, red.");
}

TEST(BoardWordsTest, TurnAndOpening) {
    EXPECT_EQ(TurnWords(true), "Red to move.");
    EXPECT_EQ(TurnWords(false), "Yellow to move.");
    EXPECT_EQ(OpeningWords(false, "Ann", "Bob"), "New game. Bob opens with yellow.");
    EXPECT_EQ(OpeningWords(true, "Ann", "Bob"), "New game. Ann opens with red.");
    // A name that is empty or only spaces gives way to the colour.
    EXPECT_EQ(OpeningWords(true, "", "Bob"), "New game. Red opens.");
    EXPECT_EQ(OpeningWords(false, "Ann", "   "), "New game. Yellow opens.");
}

TEST(BoardWordsTest, EveryHandleHasANameOfItsOwn) {
    const std::vector<std::pair<int, std::string>> names = {
        {1, "Push top row right, inner handle"},    {4, "Push top row left, inner handle"},
        {7, "Push top row right, outer handle"},    {10, "Push top row left, outer handle"},
        {5, "Push middle row left, inner handle"},  {9, "Push bottom row right, outer handle"},
        {12, "Push bottom row left, outer handle"}, {3, "Push bottom row right, inner handle"}};
    for (const auto &[handle, name] : names) {
        EXPECT_EQ(HandleName(handle), name) << handle;
    }
    // The table above spells out eight handles; the set covers all twelve, since a repeated name
    // would leave it smaller than 12.
    std::set<std::string> all;
    for (int h = 1; h <= 12; ++h) {
        all.insert(HandleName(h));
    }
    EXPECT_EQ(all.size(), 12U);
}

} // namespace
} // namespace zorp::test
