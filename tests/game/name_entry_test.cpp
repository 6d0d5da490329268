/*
 * Checks the way from typed names to an open board. The first confirmation stores a name and
 * enables the column targets; the second shows the targets and handles, fills the status line and
 * redraws the shapes.
 */
#include "fake_effects.h"

#include <gtest/gtest.h>

namespace zorp::test {
namespace {

class NameEntryTest : public ::testing::Test {
protected:
    FakeEffects effects;
    Game game{effects};
    void SetUp() override {
        // ShowBoard and RedrawBoard are left out here, unlike in StartGame, so that the tests can
        // see ConfirmPlayer2 do that work.
        game.StartupTurnRule();
        game.LayoutColumnTargets();
        game.LayoutHandles();
    }
};

TEST_F(NameEntryTest, ConfirmingBothNamesOpensTheBoardWithEveryPieceInStock) {
    game.NewGame();
    game.SetText1("Ann");
    game.SetBoardTargetsEnabled(false); // a colour panel was open
    game.ConfirmPlayer1();
    EXPECT_EQ(game.Player1(), "Ann");
    EXPECT_TRUE(game.Row()[0].enabled);
    EXPECT_FALSE(game.Row()[0].visible) << "the board opens only with the second name";

    game.SetText2("Bob");
    game.ConfirmPlayer2();
    EXPECT_EQ(game.Player2(), "Bob");
    EXPECT_EQ(game.Label1(), "Ann vs. Bob");
    for (const ImageControl &target : game.Row()) {
        EXPECT_TRUE(target.visible);
    }
    for (int h = 1; h <= 12; ++h) {
        EXPECT_EQ(game.SliderAt(h).visible, h <= 6) << h;
    }
    for (const Shape &piece : game.Red()) {
        EXPECT_EQ(piece.width, 250);
        EXPECT_TRUE(piece.visible);
    }
}

TEST_F(NameEntryTest, ANewGameEmptiesTheBoardButTheShapesStayUntilTheNamesAreIn) {
    SetBoard(game, "000000ry0");
    game.NewGame();
    EXPECT_EQ(game.Hokjes(), std::string(kEmptyBoard));
    // Still the size of a piece on the board: NewGame clears the string without a redraw, which
    // comes with ConfirmPlayer2.
    EXPECT_EQ(game.Red()[0].width, 1000);
    game.ConfirmPlayer2();
    EXPECT_EQ(game.Red()[0].width, 250);
}

TEST_F(NameEntryTest, TheConfirmedNameIsTheTypedOneEvenWhenEmpty) {
    game.SetText1("");
    game.ConfirmPlayer1();
    game.ConfirmPlayer2();
    EXPECT_EQ(game.Label1(), " vs. ");
}

} // namespace
} // namespace zorp::test
