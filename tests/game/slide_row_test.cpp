#include "fake_effects.h"

#include <gtest/gtest.h>

namespace zorp::test {
namespace {

class SlideRowTest : public ::testing::Test {
protected:
    FakeEffects effects;
    Game game{effects};
    void SetUp() override { StartGame(game); }
};

TEST_F(SlideRowTest, StartUpLayoutGivesEachHandleItsPlaceAndCursor) {
    // The column targets cover the board; the handles stand beside it, a cell wide each:
    // the inner ones next to the board, the outer ones beyond them.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(game.Row()[c].left, 2100 + 1000 * c);
    }
    const int boardLeft = game.Row()[0].left;
    const int boardRight = game.Row()[2].left + game.Row()[2].width;
    const int lefts[] = {boardLeft - 1000, boardRight, boardLeft - 2000, boardRight + 1000};
    for (int h = 1; h <= 12; ++h) {
        const ImageControl &handle = game.SliderAt(h);
        // Handles come in four groups of three, one for each row from the top. Handle 5 has group
        // 1 and remainder 1, so it stands just right of the board at the middle row.
        EXPECT_EQ(handle.left, lefts[(h - 1) / 3]) << h;
        EXPECT_EQ(handle.top, 1000 * ((h - 1) % 3 + 1)) << h;
        EXPECT_EQ(handle.width, 1000);
        EXPECT_EQ(handle.height, 1000);
        // Handles on the left side push right and those on the right side push left, inner and
        // outer alike.
        const bool pushesRight = h <= 3 || (h >= 7 && h <= 9);
        EXPECT_EQ(handle.cursor,
                  pushesRight ? CursorPicture::SlideRightIcon : CursorPicture::SlideLeftIcon);
    }
}

struct Cycle {
    std::vector<int> clicks;
    std::vector<int> visibleAfter;
};

class HandleCycleTest : public SlideRowTest, public ::testing::WithParamInterface<Cycle> {};

TEST_P(HandleCycleTest, RowStandsAtMostOneStepFromCentre) {
    for (int h : GetParam().clicks) {
        // The board is empty throughout, so no slide can complete a line and end the game.
        EXPECT_EQ(game.SlideRow(h).outcome, Outcome::Played) << h;
    }
    EXPECT_EQ(VisibleHandles(game), GetParam().visibleAfter);
}

// The top row belongs to handles 1, 4, 7 and 10. Pushed right, it hides 1 and shows 10, and either
// 4 or 10 brings it back; pushed left, it hides 4 and shows 7. The last case goes right, centre,
// left, centre, right, centre.
INSTANTIATE_TEST_SUITE_P(
    TopRow, HandleCycleTest,
    ::testing::Values(Cycle{{}, {1, 2, 3, 4, 5, 6}},
                      Cycle{{1}, {2, 3, 4, 5, 6, 10}},    // shifted right
                      Cycle{{1, 4}, {1, 2, 3, 4, 5, 6}},  // back by the inner handle
                      Cycle{{1, 10}, {1, 2, 3, 4, 5, 6}}, // back by the outer handle
                      Cycle{{4}, {1, 2, 3, 5, 6, 7}},     // shifted left
                      Cycle{{4, 1}, {1, 2, 3, 4, 5, 6}}, Cycle{{4, 7}, {1, 2, 3, 4, 5, 6}},
                      Cycle{{3, 5}, {1, 2, 4, 6, 8, 12}}, // two rows, each its own way
                      Cycle{{1, 4, 4, 7, 1, 10}, {1, 2, 3, 4, 5, 6}}),
    // Named by the handles clicked, in order.
    [](const auto &info) {
        std::string name = "Clicks";
        for (int h : info.param.clicks) {
            name += '_';
            name += std::to_string(h);
        }
        return info.param.clicks.empty() ? std::string("NoClick") : name;
    });

// Handles that start-up never laid out stand at left edge 0, in none of the four columns.
TEST(HandleOutOfPlaceTest, HandleOutOfPlaceDoesNothing) {
    FakeEffects effects;
    Game game{effects};
    // The steps of StartGame without LayoutHandles.
    game.StartupTurnRule();
    game.LayoutColumnTargets();
    game.ShowBoard();
    game.RedrawBoard();
    const CursorPicture cursor = game.Row()[0].cursor;
    EXPECT_EQ(game.SlideRow(2).outcome, Outcome::Refused);
    EXPECT_EQ(VisibleHandles(game), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(effects.sounds.empty());
    // An unchanged cursor means that the refused slide did not use up the turn.
    EXPECT_EQ(game.Row()[0].cursor, cursor);
}

struct SlideCase {
    std::string name;
    std::string before;
    int handle;
    std::string after;
    std::vector<Sound> sounds;
    // Which way each row stands before: the handles shown.
    std::vector<int> handlesBefore = {1, 2, 3, 4, 5, 6};
};

class SlideBoardTest : public SlideRowTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideBoardTest, RowShiftsAndPiecesFall) {
    const SlideCase &c = GetParam();
    ASSERT_TRUE(game.SetPosition(c.before, c.handlesBefore)) << c.before;
    const CursorPicture mover = game.Row()[0].cursor;
    EXPECT_EQ(game.SlideRow(c.handle).outcome, Outcome::Played);
    EXPECT_EQ(game.Hokjes(), c.after);
    EXPECT_EQ(effects.sounds, c.sounds);
    EXPECT_NE(game.Row()[0].cursor, mover);
}

const std::vector<Sound> kSlide = {Sound::SoundSlide};
// The second sound belongs to a piece pushed off the end of its row, not to pieces falling within
// the columns: "r00y00ry0" with handle 3 makes two pieces fall but loses none, and plays the slide
// alone.
const std::vector<Sound> kSlideAndFall = {Sound::SoundSlide, Sound::SoundSlideRinkel};

INSTANTIATE_TEST_SUITE_P(
    Examples, SlideBoardTest,
    ::testing::Values(
        SlideCase{"EmptyRowOnEmptyBoard", "000000000", 1, "000000000", kSlide},
        SlideCase{"BottomRowLosesItsRightPiece", "000000ryr", 3, "0000000ry", kSlideAndFall},
        SlideCase{"MiddlePieceRestsOnBottom", "y00r00ry0", 2, "000yr0ry0", kSlide},
        SlideCase{"SecondPassCatchesTopPiece", "y00r00y00", 3, "000y00ry0", kSlide},
        SlideCase{"PushLeftLosesLeftPiece", "000000ryr", 6, "000000yr0", kSlideAndFall},
        SlideCase{"LostEndWasEmptyWhilePiecesFall", "r00y00ry0", 3, "000r00yry", kSlide},
        SlideCase{"OuterHandleShiftsLikeInner", "000000ryr", 12, "000000yr0", kSlideAndFall},
        // A full row, with no line before or after, pushed left through an inner handle from
        // the centre and through an outer one from a row pushed right: the top row of a full
        // board, and the middle row, whose emptied end the top piece above it falls into.
        SlideCase{"FullTopRowThroughHandle4", "ryrryyyrr", 4, "yr0ryyyrr", kSlideAndFall},
        SlideCase{"FullTopRowThroughHandle10",
                  "ryrryyyrr",
                  10,
                  "yr0ryyyrr",
                  kSlideAndFall,
                  {2, 3, 4, 5, 6, 10}},
        SlideCase{"FullMiddleRowThroughHandle5", "00yryrryr", 5, "000yryryr", kSlideAndFall},
        SlideCase{"FullMiddleRowThroughHandle11",
                  "00yryrryr",
                  11,
                  "000yryryr",
                  kSlideAndFall,
                  {1, 3, 4, 5, 6, 11}}),
    [](const auto &info) { return info.param.name; });

TEST_F(SlideRowTest, PieceThatFellOffIsBackInItsOwnersStock) {
    SetBoard(game, "000000ryr");
    game.SlideRow(3);
    int redInStock = 0;
    for (const Shape &piece : game.Red()) {
        // Anything narrower than a piece on the board is in stock. One red remains in play, so
        // four are counted.
        redInStock += piece.width < 1000 ? 1 : 0;
    }
    EXPECT_EQ(redInStock, 4);
    EXPECT_EQ(game.Red()[0].left, 3100); // the red piece moved to cell 8 takes index 1
}

} // namespace
} // namespace zorp::test
