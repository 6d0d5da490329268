/*
 * Drives the game window through its menus, name boxes, board targets and message boxes, and
 * checks the outcome both in the widgets and in the Game state behind them. Board strings hold
 * nine cells, top row first and left to right, with 0 for an empty cell, so a piece dropped in the
 * first column of an empty board lands at the seventh character. In a new window yellow moves
 * first, and yellow plays under the second name. A message box opens inside the click or close
 * request that causes it, so a BoxAnswerer with its answers in order has to exist before that
 * call.
 */
#include "window_fixture.h"

#include "media/builtin_media.h"
#include "ui/board/image_control_widget.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

namespace zorp::test {
namespace {

// Each test begins with a started window but no game: the board stays hidden until a test confirms
// both names, mostly through StartGame.
class GameFlowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    QString Status() { return Find<QLabel>("Label1")->text(); }
    // This is a reference to the live state, so a value to compare across a move has to be copied
    // first.
    const Game &State() { return zorp->State(); }
};

TEST_F(GameFlowTest, BoardStaysHiddenUntilBothNamesAreConfirmed) {
    EXPECT_FALSE(Find("Row1")->isVisible());
    Action("MenuGameNew2PNormal")->trigger();
    EXPECT_TRUE(Find("Picture1")->isVisible());
    EXPECT_TRUE(Find("Picture4")->isVisible());
    EXPECT_TRUE(Find("Text1")->hasFocus());
    Enter("Text1");
    EXPECT_FALSE(Find("Picture1")->isVisible());
    EXPECT_TRUE(Find("Text2")->hasFocus());
    EXPECT_FALSE(Find("Row1")->isVisible());
    Enter("Text2");
    EXPECT_FALSE(Find("Picture4")->isVisible());
    EXPECT_TRUE(Find("Row1")->isVisible());
    // A new game shows handles 1 to 6; handles 7 to 12 appear when slides move the rows.
    EXPECT_TRUE(Find("Slider(6)")->isVisible());
    EXPECT_FALSE(Find("Slider(7)")->isVisible());
}

// The keys go where a player's go: to whatever has the window's keyboard focus.
TEST_F(GameFlowTest, HiddenNameBoxesTakeNoKeysDuringTheGame) {
    StartGame("Ann", "Bob");
    Click("Row1");      // yellow
    Click("Slider(1)"); // red shifts the top row right, which a second confirmation would undo
    // A hidden handle counts as -1, so the comparison notices a handle that was shown or hidden as
    // well as one that moved.
    const auto handles = [this] {
        std::vector<int> lefts;
        for (const ImageControl &handle : State().Slider()) {
            lefts.push_back(handle.visible ? handle.left : -1);
        }
        return lefts;
    };
    const std::vector<int> before = handles();
    const std::string board = State().Hokjes();
    // X would show up in the text of a name box that still took keys, and Return would confirm the
    // names again and reset the handles. On the board X does nothing and Return plays the focused
    // column.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Return}) {
        QTest::keyClick(zorp->windowHandle(), key);
    }
    EXPECT_EQ(Find<QLineEdit>("Text2")->text(), "Bob");
    EXPECT_EQ(State().Player2(), "Bob");
    EXPECT_EQ(Status(), "Ann vs. Bob");
    // The confirmed names left the keys on the first column, so Return dropped yellow there.
    EXPECT_EQ(board, "000000y00");
    EXPECT_EQ(State().Hokjes(), "000y00y00");
    EXPECT_EQ(handles(), before);
}

TEST_F(GameFlowTest, ConfirmedNamesFillTheStatusLine) {
    // Empty names are accepted and spaces are not trimmed: two spaces before " vs. x" give three
    // in a row.
    const std::vector<std::pair<std::pair<QString, QString>, QString>> cases = {
        {{"", ""}, " vs. "}, {{"Ann", "Bob"}, "Ann vs. Bob"}, {{"  ", "x"}, "   vs. x"}};
    for (const auto &[names, status] : cases) {
        StartGame(names.first, names.second);
        EXPECT_EQ(Status(), status);
    }
}

TEST_F(GameFlowTest, NameBoxTakesSixteenCharactersAndRefusesTheSeventeenth) {
    Action("MenuGameNew2PNormal")->trigger();
    // Seventeen letters are typed; the q at the end is the one refused.
    Type("Text1", "abcdefghijklmnopq");
    EXPECT_EQ(Find<QLineEdit>("Text1")->text(), "abcdefghijklmnop");
}

TEST_F(GameFlowTest, EnterInTheSecondBoxFirstKeepsTheEarlierFirstName) {
    Action("MenuGameNew2PNormal")->trigger();
    Find<QLineEdit>("Text2")->setText("Bob");
    // The first box was never confirmed, so its player keeps the name Player 1, and this one Enter
    // closes both panels.
    Enter("Text2");
    EXPECT_EQ(Status(), "Player 1 vs. Bob");
    EXPECT_FALSE(Find("Picture1")->isVisible());
}

TEST_F(GameFlowTest, NormalAgainBringsBackTheFirstPanelWithItsName) {
    Action("MenuGameNew2PNormal")->trigger();
    Type("Text1", "Ann");
    Enter("Text1");
    Action("MenuGameNew2PNormal")->trigger();
    EXPECT_TRUE(Find("Picture1")->isVisible());
    EXPECT_EQ(Find<QLineEdit>("Text1")->text(), "Ann");
    EXPECT_TRUE(Find("Text1")->hasFocus());
}

TEST_F(GameFlowTest, NormalMidGameEmptiesTheBoardButKeepsOldPiecesUntilTheSecondEnter) {
    StartGame();
    Click("Row1");      // yellow
    Click("Slider(1)"); // red shifts the top row right
    Click("Row2");      // yellow
    // After yellow, red and yellow it is red's turn. Neither the menu entry nor the second Enter
    // may change that.
    const bool redToMove = State().RedToMove();
    Action("MenuGameNew2PNormal")->trigger();
    EXPECT_EQ(State().Hokjes(), "000000000");
    EXPECT_EQ(State().Yellow()[0].width, 1000); // still drawn on the board
    EXPECT_EQ(State().RedToMove(), redToMove);
    Enter("Text1");
    Enter("Text2");
    for (const Shape &piece : State().Yellow()) {
        // The reset gives every yellow piece its small width again, where a piece on the board has
        // 1000.
        EXPECT_EQ(piece.width, 250);
    }
    // The slide had swapped handle 1 for handle 10, so this fails if the rows are not centred
    // again.
    for (int h = 1; h <= 12; ++h) {
        EXPECT_EQ(State().SliderAt(h).visible, h <= 6) << h;
    }
    EXPECT_EQ(State().RedToMove(), redToMove);
}

TEST_F(GameFlowTest, ClicksPlayAWholeGameToAWinWithTheQuestion) {
    StartGame("Ann", "Bob");
    // Drops the sounds recorded so far, so that the count below covers the five moves alone.
    played.clear();
    BoxAnswerer answers({QMessageBox::Yes});
    QString statusDuringQuestion;
    // The reset after the answer clears the status line, so the winner's text has to be read while
    // the box is up.
    answers.onBox = [&] { statusDuringQuestion = Status(); };
    // Yellow takes the first column at moves one, three and five, which makes three in a column.
    for (const char *column : {"Row1", "Row2", "Row1", "Row2", "Row1"}) {
        Click(column);
    }
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].title, "Game Message:");
    EXPECT_EQ(answers.seen[0].text, "Victory for Bob!\nAre you addicted yet?");
    EXPECT_EQ(answers.seen[0].defaultButton, QMessageBox::Yes);
    EXPECT_EQ(answers.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answers.seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(statusDuringQuestion, "Bob wins!");
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(State().Hokjes(), "000000000");
    EXPECT_EQ(played, std::vector<Sound>(5, Sound::SoundMove));
    // Yellow made the last move, so red opens the next game.
    EXPECT_TRUE(State().RedToMove());
    // Equal cache keys mean the same shared pixmap, so no pixels need comparing.
    const qint64 red = media::Cursor(CursorPicture::IconRed).pixmap().cacheKey();
    for (const char *column : {"Row1", "Row2", "Row3"}) {
        EXPECT_EQ(Find(column)->cursor().pixmap().cacheKey(), red) << column;
    }
}

TEST_F(GameFlowTest, NoToTheQuestionThenNoToQuittingResetsAndPlaysOn) {
    StartGame();
    BoxAnswerer answers({QMessageBox::No, QMessageBox::No});
    for (const char *column : {"Row1", "Row2", "Row1", "Row2", "Row1"}) {
        Click(column);
    }
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[1].text, "Really Quit?");
    EXPECT_EQ(answers.seen[1].defaultButton, QMessageBox::Yes);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(State().Hokjes(), "000000000");
    // Red opens after yellow's win, so the first piece on the emptied board is an r in the last
    // cell.
    Click("Row3");
    EXPECT_EQ(State().Hokjes(), "00000000r");
}

TEST_F(GameFlowTest, NoToTheQuestionThenYesEndsWithoutAReset) {
    StartGame();
    BoxAnswerer answers({QMessageBox::No, QMessageBox::Yes});
    for (const char *column : {"Row1", "Row2", "Row1", "Row2", "Row1"}) {
        Click(column);
    }
    EXPECT_EQ(ended, 1);
    // The winning position is still there: quitting skips the reset that a second No would bring.
    EXPECT_EQ(State().Hokjes(), "y00yr0yr0");
    // The untouched file opens with a comment line, while a written one opens with the [Zorp!]
    // section.
    EXPECT_FALSE(ReadIni().starts_with(";")); // the settings were written
}

TEST_F(GameFlowTest, NoToTheQuestionAfterASlideThenYesEndsWithoutAReset) {
    StartGame();
    BoxAnswerer answers({QMessageBox::No, QMessageBox::Yes});
    // Yellow builds two of the bottom row and one above; red slides the top row out and back.
    for (const char *target : {"Row3", "Slider(1)", "Row3", "Slider(4)", "Row2"}) {
        // Pieces land in cells 9, 6 and 8. Red's two slides move an empty top row, so they change
        // no cell.
        Click(target);
    }
    ASSERT_EQ(State().Hokjes(), "00000y0yy");
    // Red pushes the bottom row left: yellow's piece from above completes yellow's row.
    Click("Slider(6)");
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[1].text, "Really Quit?");
    EXPECT_EQ(ended, 1);
    // Cells 8 and 9 moved to 7 and 8, and the piece from cell 6 fell into 9.
    EXPECT_EQ(State().Hokjes(), "000000yyy");
    EXPECT_EQ(Status(), "Two wins!");
    // Red made the winning slide for yellow, and the turn has not passed on.
    EXPECT_TRUE(State().RedToMove());
    EXPECT_FALSE(ReadIni().starts_with(";")); // the settings were written
}

TEST_F(GameFlowTest, CloseRequestAnsweredNoKeepsTheWindowAndTheGame) {
    StartGame();
    Click("Row2");
    BoxAnswerer answers({QMessageBox::No});
    EXPECT_FALSE(zorp->close());
    EXPECT_TRUE(zorp->isVisible());
    EXPECT_EQ(State().Hokjes(), "0000000y0");
    EXPECT_EQ(ended, 0);
    const std::string before = ReadIni();
    // Refusing to quit must leave the settings file exactly as it was before the window started.
    EXPECT_EQ(before, "; Zorp! v1.0\r\n");
}

TEST_F(GameFlowTest, CloseRequestAnsweredYesWritesTheSettingsAndEnds) {
    // No game has been started here; the close request asks all the same.
    BoxAnswerer answers({QMessageBox::Yes});
    EXPECT_TRUE(zorp->close());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ReadIni().starts_with("[Zorp!]\r\n"));
}

TEST_F(GameFlowTest, ExitWhilePanelsAreOpenAsksAndNoLeavesThemOpen) {
    for (const char *entry : {"MenuGameNew2PNormal", "MenuOptionsBackgroundColor"}) {
        Action(entry)->trigger();
        // A new answerer for each round keeps the count of boxes at one. In the second round the
        // name panel from the first is still open under the colour panel.
        BoxAnswerer answers({QMessageBox::No});
        Action("MenuGameExit")->trigger();
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_EQ(answers.seen[0].text, "Really Quit?");
    }
    EXPECT_TRUE(Find("Picture1")->isVisible());
    EXPECT_TRUE(Find("Picture2")->isVisible());
    EXPECT_EQ(ended, 0);
}

TEST_F(GameFlowTest, FullColumnClickIsIgnoredAndKeepsTheTurn) {
    StartGame();
    // Yellow, red, yellow fills the column without a win, so the game goes on with red to move.
    for (const char *column : {"Row1", "Row1", "Row1"}) {
        Click(column);
    }
    // The column's cursor shows whose turn it is, so an unchanged cursor means the refused click
    // did not pass the turn.
    const CursorPicture cursor = State().Row()[0].cursor;
    Click("Row1");
    EXPECT_EQ(State().Hokjes(), "y00r00y00");
    EXPECT_EQ(State().Row()[0].cursor, cursor);
}

TEST_F(GameFlowTest, SoundHolderClicksDoNothing) {
    StartGame();
    played.clear();
    for (const char *holder : {"StartSound", "SoundMove", "SoundSlide", "SoundSlideRinkel"}) {
        Click(holder);
        QTest::mouseDClick(Find(holder), Qt::LeftButton);
    }
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(State().Hokjes(), "000000000");
}

TEST_F(GameFlowTest, SlideSoundsComeInTheirOrder) {
    StartGame();
    played.clear();
    Click("Row3");      // yellow in cell 9
    Click("Slider(3)"); // red pushes the bottom row right: the piece falls off
    // The first sound is yellow's drop; the slide then gives its own sound, followed by the one
    // for the piece that falls off.
    EXPECT_EQ(played,
              (std::vector<Sound>{Sound::SoundMove, Sound::SoundSlide, Sound::SoundSlideRinkel}));
    EXPECT_EQ(State().Hokjes(), "000000000");
}

} // namespace
} // namespace zorp::test
