/*
 * Checks what a drop does to the board string, the turn and the shapes, and when it is refused.
 * Each colour has five shapes, which stand small in stock or full size on the board. A drop takes
 * the first shape still in stock, puts it in the lowest empty cell of the column, plays the move
 * sound and passes the turn, which shows in the cursor of the column targets. RedrawBoard rebuilds
 * the shapes from the board string, so stock and board agree again after it.
 */
#include "fake_effects.h"

#include <gtest/gtest.h>

namespace zorp::test {
namespace {

class DropPieceTest : public ::testing::Test {
protected:
    FakeEffects effects;
    Game game{effects};
    void SetUp() override { StartGame(game); }
};

TEST_F(DropPieceTest, YellowMovesFirstAfterStartUp) {
    EXPECT_FALSE(game.RedToMove());
    // The cursor over the three columns shows the colour to move, so all of them have to agree
    // with RedToMove.
    for (const ImageControl &target : game.Row()) {
        EXPECT_EQ(target.cursor, CursorPicture::IconYellow);
    }
    game.DropPiece(2);
    EXPECT_EQ(game.Hokjes(), "0000000y0");
    EXPECT_EQ(game.Yellow()[0].width, 1000);
}

TEST_F(DropPieceTest, OnlyAConfirmedNameOfRedLetsRedBegin) {
    game.SetText1("Red");
    game.ConfirmPlayer1();
    // SetUp has already run this rule with no name confirmed and given yellow the turn. Running it
    // again after ConfirmPlayer1 is what lets the name count.
    game.StartupTurnRule();
    EXPECT_TRUE(game.RedToMove());
}

// The expected left edge is 2100 plus 1000 for each column further right, and the expected top is
// 1000 times the row counted from above. Column 2 with two pieces below therefore gives 3100 and
// 1000.
struct DropCase {
    std::string name;
    std::string before;
    int column;
    std::string after;
    int left;
    int top;
};

class DropHeightTest : public DropPieceTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropHeightTest, PieceFallsToTheLowestEmptyCell) {
    const DropCase &c = GetParam();
    SetBoard(game, c.before);
    SetRedToMove(game, true);
    EXPECT_EQ(game.DropPiece(c.column).outcome, Outcome::Played);
    EXPECT_EQ(game.Hokjes(), c.after);
    // Pieces on the board hold the lowest indices, so the number of reds before the drop is the
    // index the new one takes. It is 0 in these cases, as no starting board has a red piece.
    const int onBoard = static_cast<int>(std::count(c.before.begin(), c.before.end(), 'r'));
    const Shape &piece = game.Red()[onBoard];
    EXPECT_EQ(piece.top, c.top);
    EXPECT_EQ(piece.left, c.left);
    EXPECT_EQ(piece.width, 1000);
    EXPECT_EQ(piece.height, 1000);
    EXPECT_TRUE(piece.visible);
    EXPECT_EQ(effects.sounds, std::vector<Sound>{Sound::SoundMove});
}

INSTANTIATE_TEST_SUITE_P(
    Heights, DropHeightTest,
    ::testing::Values(DropCase{"EmptyColumn", "000000000", 1, "000000r00", 2100, 3000},
                      DropCase{"OnePieceBelow", "000000y00", 1, "000r00y00", 2100, 2000},
                      DropCase{"TwoPiecesBelow", "000y00y00", 1, "r00y00y00", 2100, 1000},
                      DropCase{"EmptyRightColumn", "000000000", 3, "00000000r", 4100, 3000},
                      DropCase{"MiddleColumnTwoBelow", "0000y00yy", 2, "0r00y00yy", 3100, 1000}),
    [](const auto &info) { return info.param.name; });

TEST_F(DropPieceTest, FullColumnChangesNothing) {
    // Column 1 is full, but yellow still has three pieces in stock, so the full column is the
    // reason for the refusal.
    SetBoard(game, "y00r00y00");
    const Game before = game;
    EXPECT_EQ(game.DropPiece(1).outcome, Outcome::Refused);
    EXPECT_EQ(game.Hokjes(), before.Hokjes());
    EXPECT_EQ(game.Row()[0].cursor, before.Row()[0].cursor);
    // Yellow has two pieces on the board, so index 2 is the one a drop would have moved.
    EXPECT_EQ(game.Yellow()[2].left, before.Yellow()[2].left);
    EXPECT_TRUE(effects.sounds.empty());
}

TEST_F(DropPieceTest, TurnAlternatesOnAllThreeColumnTargets) {
    // Each pair is a column and the cursor expected after the drop there, which is the colour that
    // moves next.
    const std::vector<std::pair<int, CursorPicture>> moves = {
        {1, CursorPicture::IconRed}, {2, CursorPicture::IconYellow}, {3, CursorPicture::IconRed}};
    for (const auto &[column, expected] : moves) {
        game.DropPiece(column);
        for (const ImageControl &target : game.Row()) {
            EXPECT_EQ(target.cursor, expected);
        }
    }
    EXPECT_EQ(game.Hokjes(), "000000yry");
}

TEST_F(DropPieceTest, FirstDropTakesIndexOneAndShrinksTheStockFromTheRight) {
    game.DropPiece(1);
    EXPECT_EQ(game.Yellow()[0].width, 1000);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(game.Yellow()[i].width, 250);
    }
    // The other shapes keep their stock places: index 0 stood furthest right, at 999, and only
    // that place is now empty.
    EXPECT_EQ(game.Yellow()[1].left, 750);
    EXPECT_EQ(game.Yellow()[2].left, 500);
    EXPECT_EQ(game.Yellow()[3].left, 250);
    EXPECT_EQ(game.Yellow()[4].left, 1);
}

TEST_F(DropPieceTest, ASideWithoutFreePiecesCannotDropAndKeepsTheTurn) {
    // Five red pieces on the board and no line: red has nothing left to drop.
    SetBoard(game, "00rr0rrry");
    SetRedToMove(game, true);
    EXPECT_EQ(game.DropPiece(1).outcome, Outcome::Refused);
    EXPECT_EQ(game.Hokjes(), "00rr0rrry");
    EXPECT_TRUE(game.RedToMove());
    EXPECT_TRUE(effects.sounds.empty());
}

TEST_F(DropPieceTest, PiecesOfAnInterruptedGameDoNotCountAsStock) {
    // "Normal" empties the board string but leaves the old shapes drawn at full size.
    SetBoard(game, "00rr0rrry");
    game.NewGame();
    SetRedToMove(game, true);
    // Red's five shapes are still full size, so none counts as stock although the board string is
    // empty.
    EXPECT_EQ(game.DropPiece(1).outcome, Outcome::Refused);
    SetRedToMove(game, false);
    EXPECT_EQ(game.DropPiece(1).outcome, Outcome::Played);
    EXPECT_EQ(game.Hokjes(), "000000y00");
    // The old yellow piece still holds index 0, so the drop takes index 1. It lands in the bottom
    // row because the cells themselves are empty.
    EXPECT_EQ(game.Yellow()[1].top, 3000);
}

TEST(RedrawBoardTest, EmptyBoardPutsAllTenPiecesInStock) {
    FakeEffects effects;
    Game game{effects};
    game.RedrawBoard();
    // Stock places by index, from right to left; red stands in the upper line and yellow in the
    // one below it.
    const int lefts[] = {999, 750, 500, 250, 1};
    for (int i = 0; i < 5; ++i) {
        for (const auto &[shape, top] :
             {std::pair{game.Red()[i], 1}, std::pair{game.Yellow()[i], 250}}) {
            EXPECT_EQ(shape.left, lefts[i]);
            EXPECT_EQ(shape.top, top);
            EXPECT_EQ(shape.width, 250);
            EXPECT_EQ(shape.height, 250);
            EXPECT_TRUE(shape.visible);
        }
    }
}

TEST(RedrawBoardTest, PiecesOnTheBoardTakeIndicesInCellOrder) {
    FakeEffects effects;
    Game game{effects};
    SetBoard(game, "000000ryr");
    auto place = [](const Shape &s) { return std::tuple{s.left, s.top, s.width}; };
    EXPECT_EQ(place(game.Red()[0]), std::tuple(2100, 3000, 1000));
    EXPECT_EQ(place(game.Yellow()[0]), std::tuple(3100, 3000, 1000));
    // Each colour counts its own pieces, so the red piece in cell 9 gets index 1 although a yellow
    // one lies between. Red's stock then starts at 500, the place of index 2.
    EXPECT_EQ(place(game.Red()[1]), std::tuple(4100, 3000, 1000));
    EXPECT_EQ(place(game.Red()[2]), std::tuple(500, 1, 250));
    EXPECT_EQ(place(game.Red()[3]), std::tuple(250, 1, 250));
    EXPECT_EQ(place(game.Red()[4]), std::tuple(1, 1, 250));
    EXPECT_EQ(place(game.Yellow()[1]), std::tuple(750, 250, 250));
    EXPECT_EQ(place(game.Yellow()[4]), std::tuple(1, 250, 250));
}

} // namespace
} // namespace zorp::test
