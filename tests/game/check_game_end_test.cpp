#include "fake_effects.h"

#include <gtest/gtest.h>

namespace zorp::test {
namespace {

// Keeps what the window showed while the end-of-game question was open.
class WatchingEffects : public FakeEffects {
public:
    const Game *game = nullptr;
    std::vector<std::string> labelsAtQuestion;
    std::vector<std::string> boardsAtQuestion;
    bool AskYesNo(const std::string &text) override {
        labelsAtQuestion.push_back(game->Label1);
        boardsAtQuestion.push_back(game->Hokjes);
        return FakeEffects::AskYesNo(text);
    }
};

class CheckGameEndTest : public ::testing::Test {
protected:
    WatchingEffects effects;
    Game game{effects};
    void SetUp() override {
        effects.game = &game;
        StartGame(game);
        game.Text1 = "One";
        game.Text2 = "Two";
    }
};

struct LineCase {
    std::string board;
    std::string status; // empty: the game goes on
};

class LineTest : public CheckGameEndTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, CompletedLinesDecideTheResult) {
    game.Hokjes = GetParam().board;
    EXPECT_EQ(game.CheckGameEnd(), MoveResult::Done);
    if (GetParam().status.empty()) {
        EXPECT_TRUE(effects.questions.empty());
        EXPECT_EQ(game.Hokjes, GetParam().board);
    } else {
        ASSERT_EQ(effects.labelsAtQuestion.size(), 1u);
        EXPECT_EQ(effects.labelsAtQuestion[0], GetParam().status);
        EXPECT_EQ(game.Hokjes, "000000000");
        EXPECT_EQ(game.Label1, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(LineCase{"000000ryr", ""}, LineCase{"000000rrr", "One wins!"},
                      LineCase{"000rrryyr", "One wins!"}, LineCase{"rrryyyyrr", "It's a draw!"},
                      LineCase{"y00y00yrr", "Two wins!"}, LineCase{"0y00y00yr", "Two wins!"},
                      LineCase{"00r0ry0rr", ""}, LineCase{"00r0ryrrr", "One wins!"},
                      LineCase{"r00yr0yyr", "One wins!"}, LineCase{"00y0yryrr", "Two wins!"},
                      LineCase{"0ry0ry0ry", "It's a draw!"},
                      LineCase{"0yr0yr0yr", "It's a draw!"}));

TEST_F(CheckGameEndTest, DropCompletingTwoLinesIsOneWin) {
    SetBoard(game, "00r0ry0rr");
    SetRedToMove(game, true);
    effects.fractions = {0.0, 0.0};
    EXPECT_EQ(game.DropPiece(1), MoveResult::Done);
    EXPECT_EQ(effects.labelsAtQuestion, std::vector<std::string>{"One wins!"});
    EXPECT_EQ(effects.boardsAtQuestion, std::vector<std::string>{"00r0ryrrr"});
    EXPECT_EQ(effects.questions, std::vector<std::string>{"One won the game!\rWanna play again?"});
    // The move sound comes before the question; the next game starts with yellow.
    EXPECT_EQ(effects.sounds, std::vector<Sound>{Sound::SoundMove});
    EXPECT_FALSE(game.RedToMove());
}

struct TextCase {
    std::string board;
    double result;
    double prompt;
    std::string message;
};

class TextTest : public CheckGameEndTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, MessageIsResultCarriageReturnPrompt) {
    game.Hokjes = GetParam().board;
    effects.fractions = {GetParam().result, GetParam().prompt};
    game.CheckGameEnd();
    EXPECT_EQ(effects.questions, std::vector<std::string>{GetParam().message});
    EXPECT_TRUE(effects.fractions.empty()) << "exactly two draws";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextTest,
    ::testing::Values(
        TextCase{"000000rrr", 0.0, 0.0, "One won the game!\rWanna play again?"},
        TextCase{"000000rrr", 0.25, 0.25, "Great game, One!\rAnother game?"},
        TextCase{"000000rrr", 0.5, 0.5, "Two couldn't have it all...\rAre you addicted yet?"},
        TextCase{"000000rrr", 0.99, 0.99,
                 "Game, set and match for One\rAnother 5 minutes of fun, or... Windows?"},
        TextCase{"000000yyy", 0.0, 0.3, "Winner: Two!\rAnother game?"},
        TextCase{"000000yyy", 0.3, 0.0, "Too bad, One, but Two won.\rWanna play again?"},
        TextCase{"000000yyy", 0.6, 0.0, "Victory for Two!\rWanna play again?"},
        TextCase{"000000yyy", 0.8, 0.0, "Game, set and match for Two.\rWanna play again?"},
        TextCase{"0ry0ry0ry", 0.0, 0.0, "Game drawn.\rWanna play again?"},
        TextCase{"0ry0ry0ry", 0.25, 0.0, "This game ended in a draw.\rWanna play again?"},
        TextCase{"0ry0ry0ry", 0.5, 0.0, "Neither of the players won.\rWanna play again?"},
        TextCase{"0ry0ry0ry", 0.75, 0.0, "That was a close one.\rWanna play again?"}));

TEST_F(CheckGameEndTest, NamesComeFromTheNameBoxesNotTheConfirmedLabels) {
    game.Player1 = "Ann";
    game.Player2 = "Bob";
    game.Hokjes = "000000yyy";
    effects.fractions = {0.3, 0.0};
    game.CheckGameEnd();
    EXPECT_EQ(effects.labelsAtQuestion[0], "Two wins!");
    EXPECT_EQ(effects.questions[0], "Too bad, One, but Two won.\rWanna play again?");
}

TEST_F(CheckGameEndTest, SlideCompletingOnlyTheOpponentsLineLetsTheOpponentWin) {
    SetBoard(game, "00000y0yy");
    SetRedToMove(game, true);
    game.SlideRow(6);
    EXPECT_EQ(effects.labelsAtQuestion, std::vector<std::string>{"Two wins!"});
}

TEST_F(CheckGameEndTest, SlideCompletingBothColoursIsADrawAndRecentresRows) {
    SetBoard(game, "0ry0ryryr");
    game.SlideRow(3);
    EXPECT_EQ(effects.labelsAtQuestion, std::vector<std::string>{"It's a draw!"});
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(game.SliderAt(i).visible, i <= 6) << i;
    }
    EXPECT_EQ(game.Hokjes, "000000000");
    for (const Shape &piece : game.Red) {
        EXPECT_EQ(piece.width, 250);
    }
}

TEST_F(CheckGameEndTest, NoThenDeclinedQuitResetsLikeYes) {
    SetBoard(game, "00000y0yy");
    game.SlideRow(1); // top row out of centre
    effects.answers = {false};
    effects.confirmQuit = false;
    SetRedToMove(game, true);
    EXPECT_EQ(game.SlideRow(6), MoveResult::Done);
    EXPECT_EQ(effects.quitCalls, 1);
    EXPECT_EQ(game.Hokjes, "000000000");
    EXPECT_EQ(game.Label1, "");
    EXPECT_EQ(game.SliderAt(1).visible, true);
    EXPECT_EQ(game.SliderAt(10).visible, false);
    EXPECT_FALSE(game.RedToMove());
}

TEST_F(CheckGameEndTest, ConfirmedQuitStopsTheMoveAtOnce) {
    SetBoard(game, "000000rr0");
    SetRedToMove(game, true);
    effects.answers = {false};
    effects.confirmQuit = true;
    EXPECT_EQ(game.DropPiece(3), MoveResult::Quit);
    EXPECT_EQ(game.Hokjes, "000000rrr"); // no reset
    EXPECT_EQ(game.Label1, "One wins!"); // still the result
    EXPECT_TRUE(game.RedToMove());       // no ToggleTurn
}

TEST_F(CheckGameEndTest, StatusLineStaysEmptyAfterAFinishedGame) {
    game.Label1 = "One vs. Two";
    game.Hokjes = "000000rrr";
    game.CheckGameEnd();
    EXPECT_EQ(game.Label1, "");
}

} // namespace
} // namespace zorp::test
