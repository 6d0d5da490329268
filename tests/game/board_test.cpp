/*
 * Checks which strings count as a board and that SetPosition takes a position whole or not at all,
 * leaving cells, visible handles and shapes as they were.
 */
#include "fake_effects.h"
#include "game/board.h"

#include <gtest/gtest.h>

namespace zorp::test {
namespace {

TEST(BoardStringTest, OnlyNineCellsWithinEachColoursFivePiecesAreABoard) {
    const std::pair<std::string, bool> cases[] = {
        {"000000000", true},  {"rrrrryyyy", true},  {"00000000", false},  {"0000000000", false},
        {"00000000x", false}, {"000rrrrrr", false}, {"000yyyyyy", false}, {"", false}};
    for (const auto &[board, valid] : cases) {
        EXPECT_EQ(IsBoardString(board), valid) << '"' << board << '"';
    }
}

TEST(SetPositionTest, RefusesABadBoardOrHandleAndChangesNothing) {
    FakeEffects effects;
    Game game{effects};
    StartGame(game);
    ASSERT_TRUE(game.SetPosition("000000ry0", {2, 3, 4, 5, 6, 10}));
    // Each pair breaks one rule: eight cells, six reds, then handles 0 and 13, just outside 1 to
    // 12.
    for (const auto &[board, handles] :
         std::initializer_list<std::pair<std::string, std::vector<int>>>{
             {"0000000r", {1}}, {"000rrrrrr", {1}}, {"000000000", {0}}, {"000000000", {13}}}) {
        EXPECT_FALSE(game.SetPosition(board, handles)) << board;
        EXPECT_EQ(game.Hokjes(), "000000ry0");
        EXPECT_EQ(VisibleHandles(game), (std::vector<int>{2, 3, 4, 5, 6, 10}));
        // Red's piece is still in cell 7, the left column.
        EXPECT_EQ(game.Red()[0].left, 2100);
    }
}

} // namespace
} // namespace zorp::test
