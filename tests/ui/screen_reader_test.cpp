#include "window_fixture.h"

#include "ui/browser/skin_browser.h"
#include "ui/browser/text_list_view.h"

#include <QAccessible>
#include <QMenuBar>
#include <QtGui/private/qaccessiblebridgeutils_p.h>

namespace zorp::test {
namespace {

class ScreenReaderTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    const Game &State() { return zorp->State(); }
    QAccessibleInterface *Reader(const QString &name) {
        return QAccessible::queryAccessibleInterface(Find(name));
    }
    // Asks for the press action as a screen reader does.
    void Press(const QString &target) {
        QAccessibleActionInterface *actions = Reader(target)->actionInterface();
        ASSERT_NE(actions, nullptr) << target.toStdString();
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    // The press action as the AT-SPI bridge runs it: its answer is what DoAction replies.
    bool Pressed(const QString &target) {
        return QAccessibleBridgeUtils::performEffectiveAction(
            Reader(target), QAccessibleActionInterface::pressAction());
    }
    // Yellow's next drop into column 1 wins.
    void PlayToTheWinningDrop() {
        StartGame();
        for (const char *column : {"Row1", "Row2", "Row1", "Row2"}) {
            Click(column);
        }
    }
    std::vector<QString> Cells() {
        std::vector<QString> names;
        for (int k = 1; k <= 9; ++k) {
            names.push_back(Reader(QString("Cell%1").arg(k))->text(QAccessible::Name));
        }
        return names;
    }
    QString ToMove() { return Reader("Zorp")->text(QAccessible::Description); }
};

TEST_F(ScreenReaderTest, TargetsArePushButtonsWithTheirNamesAndAPressAction) {
    const std::vector<std::pair<QString, QString>> targets = {
        {"Row1", "Column 1"},
        {"Row3", "Column 3"},
        {"Slider(1)", "Push top row right, inner handle"},
        {"Slider(8)", "Push middle row right, outer handle"},
        {"Slider(12)", "Push bottom row left, outer handle"}};
    StartGame();
    // The middle row pushed left and the bottom row right show the outer handles 8 and 12.
    Click("Slider(5)");
    Click("Slider(3)");
    for (const auto &[target, name] : targets) {
        QAccessibleInterface *reader = Reader(target);
        EXPECT_EQ(reader->role(), QAccessible::Button) << target.toStdString();
        EXPECT_EQ(reader->text(QAccessible::Name), name);
        ASSERT_NE(reader->actionInterface(), nullptr);
        EXPECT_EQ(reader->actionInterface()->actionNames().value(0),
                  QAccessibleActionInterface::pressAction());
    }
    // A hidden handle offers nothing to press.
    EXPECT_EQ(Reader("Slider(5)")->actionInterface()->actionNames(), QStringList());
}

TEST_F(ScreenReaderTest, TargetsReportWhetherTheyTakeTheFocusAndAreShownAndEnabled) {
    // Asks anew at each call, because the returned state is a copy that does not follow later
    // changes.
    auto state = [this](const QString &target) { return Reader(target)->state(); };
    EXPECT_TRUE(state("Row1").invisible);
    EXPECT_FALSE(state("Row1").focusable);
    StartGame();
    EXPECT_FALSE(state("Row1").invisible);
    EXPECT_TRUE(state("Row1").focusable);
    EXPECT_TRUE(state("Slider(7)").invisible);
    Find("Row2")->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(state("Row2").focused);
    EXPECT_FALSE(state("Row1").focused);
    // Opening the colour panel disables the targets, which also takes the focus from Row2.
    Action("MenuOptionsBackgroundColor")->trigger();
    EXPECT_TRUE(state("Row2").disabled);
    EXPECT_FALSE(state("Row2").focused);
}

TEST_F(ScreenReaderTest, AReaderCannotFocusATargetThatTakesNoFocus) {
    StartGame();
    // Qt remembers a focus request made to a hidden widget and grants it when the widget is shown.
    // Handle 7 is therefore shown next, to prove that no such request was kept.
    Reader("Slider(7)")->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    Click("Slider(4)"); // shows handle 7
    EXPECT_TRUE(Find("Slider(7)")->isVisible());
    EXPECT_NE(QApplication::focusWidget(), Find("Slider(7)"));
    Action("MenuGameNew2PNormal")->trigger();
    // The names are still being asked for, so Row2 must refuse the focus and leave it in Text1.
    // Once both names are entered the same request succeeds.
    Reader("Row2")->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(Find("Text1")->hasFocus());
    Enter("Text1");
    Enter("Text2");
    Reader("Row2")->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(Find("Row2")->hasFocus());
}

TEST_F(ScreenReaderTest, PressActsRightAfterTheReaderHasItsAnswerAsAClickWould) {
    StartGame();
    // Drops the sounds played so far, so the list compared below holds those of the two presses
    // alone.
    played.clear();
    Press("Row2");
    EXPECT_EQ(State().Hokjes(), "000000000"); // not yet, inside the reader's call
    // Character n of the string, counted from 0, is cell n + 1. Yellow's piece falls down column 2
    // into cell 8, index 7, and the push to the right then takes it to cell 9.
    EXPECT_TRUE(QTest::qWaitFor([this] { return State().Hokjes() == "0000000y0"; }));
    Press("Slider(3)");
    EXPECT_TRUE(QTest::qWaitFor([this] { return State().Hokjes() == "00000000y"; }));
    EXPECT_EQ(played, (std::vector<Sound>{Sound::SoundMove, Sound::SoundSlide}));
    // Nothing reaches a hidden target or a disabled one, as no click could.
    Press("Slider(7)");
    Action("MenuOptionsBackgroundColor")->trigger();
    Press("Row1");
    // That nothing happens cannot be waited for as a condition, so a fixed time lets a press that
    // was wrongly queued take effect.
    QTest::qWait(50);
    EXPECT_EQ(State().Hokjes(), "00000000y");
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(ScreenReaderTest, APressThatEndsTheGameAsksAfterTheReaderHasItsAnswer) {
    StartGame();
    // Yellow moves first and gets cells 7 and 4, red gets 8 and 5. The press on Row1 below puts
    // yellow into cell 1, which fills column 1 and ends the game.
    for (const char *column : {"Row1", "Row2", "Row1", "Row2"}) {
        Click(column);
    }
    // Must exist before the event loop runs, as the question opens during the wait below.
    BoxAnswerer answers({QMessageBox::Yes});
    Press("Row1");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&answers] { return answers.Done(); }));
    EXPECT_EQ(State().Hokjes(), "000000000");
}

// Under an open box no one sees the board: the press is refused at once and plays nothing, so
// no second piece lands under the box and the next game opens with the side it should.
TEST_F(ScreenReaderTest, APressUnderAnOpenBoxIsRefusedAndPlaysNothing) {
    struct Case {
        const char *box;
        std::function<void()> open;
        std::deque<QMessageBox::StandardButton> answers;
        std::string boardUnderBox;
        std::string boardAfter;
        bool turnPasses; // a won game passes the opening move on; the quit question does not
    };
    const std::vector<Case> cases = {
        {"end of game",
         [this] { Click("Row1"); },
         {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes},
         "y00yr0yr0",
         "000000000",
         true},
        {"Really Quit?",
         [this] { Action("MenuGameExit")->trigger(); },
         {QMessageBox::No, QMessageBox::No},
         "000yr0yr0",
         "000yr0yr0",
         false},
    };
    for (const Case &c : cases) {
        // Each from a fresh start, so the same side opens.
        End();
        Start();
        PlayToTheWinningDrop();
        const bool redToMoveAfter = c.turnPasses != State().RedToMove();
        BoxAnswerer answers(c.answers);
        answers.holdMs = 100;
        std::optional<bool> answered;
        std::string boardUnderBox;
        answers.onBox = [&] {
            if (answered) {
                return;
            }
            answered = Pressed("Row3");
            // Read once a queued click has had its turn inside the box's event loop.
            QTimer::singleShot(50, [&] { boardUnderBox = State().Hokjes(); });
        };
        c.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boardUnderBox.empty(); })) << c.box;
        EXPECT_FALSE(*answered) << c.box;
        EXPECT_EQ(boardUnderBox, c.boardUnderBox) << c.box;
        QTest::qWait(150);
        EXPECT_EQ(answers.seen.size(), 1u) << c.box;
        EXPECT_EQ(State().Hokjes(), c.boardAfter) << c.box;
        EXPECT_EQ(State().RedToMove(), redToMoveAfter) << c.box;
        EXPECT_EQ(ended, 0);
    }
}

// Two presses given before the first has run: the first ends the game and opens its box, the
// second then finds the box open and does nothing.
TEST_F(ScreenReaderTest, APressQueuedBeforeABoxOpensIsDroppedWhenItRunsUnderTheBox) {
    PlayToTheWinningDrop();
    const bool redOpensNext = !State().RedToMove();
    // Enough answers for the boxes a second drop would open.
    BoxAnswerer answers({QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes});
    std::string boardUnderBox;
    answers.onBox = [&] {
        if (boardUnderBox.empty()) {
            boardUnderBox = State().Hokjes();
        }
    };
    EXPECT_TRUE(Pressed("Row1"));
    EXPECT_TRUE(Pressed("Row3"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.seen.empty(); }));
    QTest::qWait(50);
    EXPECT_EQ(boardUnderBox, "y00yr0yr0");
    EXPECT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(State().Hokjes(), "000000000");
    EXPECT_EQ(State().RedToMove(), redOpensNext);
}

// The skin browser lies over the board without disabling it: what it covers, even in part, is
// refused; an outer handle beside it stays pressable. A colour panel disables the board.
TEST_F(ScreenReaderTest, APressOnATargetUnderTheSkinBrowserOrAColourPanelIsRefused) {
    StartGame();
    Click("Slider(1)"); // the top row pushed right shows the outer handle 10
    const std::string board = State().Hokjes();
    Action("MenuOptionsLoadSkin")->trigger();
    const std::vector<std::pair<QString, bool>> cases = {
        {"Row1", false},      {"Row2", false},      {"Row3", false},
        {"Slider(2)", false}, {"Slider(5)", false}, {"Slider(4)", false},
    };
    for (const auto &[target, pressed] : cases) {
        EXPECT_EQ(Pressed(target), pressed) << target.toStdString();
    }
    QTest::qWait(50);
    EXPECT_EQ(State().Hokjes(), board);
    EXPECT_TRUE(Pressed("Slider(10)"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return State().SliderAt(1).visible; }));
    QTest::mouseClick(Find("Command3"), Qt::LeftButton);
    EXPECT_TRUE(Pressed("Row1"));
    EXPECT_TRUE(QTest::qWaitFor([this, &board] { return State().Hokjes() != board; }));

    Action("MenuOptionsBackgroundColor")->trigger();
    const std::string underPanel = State().Hokjes();
    EXPECT_FALSE(Pressed("Row2"));
    QTest::qWait(50);
    EXPECT_EQ(State().Hokjes(), underPanel);
}

// A menu entry's press answers the reader at once and runs right after, so "Really Quit?"
// opens once the reader has its answer; menus read as before.
TEST_F(ScreenReaderTest, AMenuEntrysPressAnswersAtOnceAndRunsRightAfter) {
    // Down the tree as a reader walks it: the menu bar, "Game", its menu, its entries.
    const auto childNamed = [](QAccessibleInterface *parent, const QString &name) {
        for (int i = 0; parent != nullptr && i < parent->childCount(); ++i) {
            if (parent->child(i)->text(QAccessible::Name) == name) {
                return parent->child(i);
            }
        }
        ADD_FAILURE() << "no " << name.toStdString();
        return static_cast<QAccessibleInterface *>(nullptr);
    };
    QAccessibleInterface *game =
        childNamed(QAccessible::queryAccessibleInterface(zorp->menuBar()), "Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->role(), QAccessible::MenuItem);
    EXPECT_EQ(game->text(QAccessible::Accelerator), "Alt+G");
    ASSERT_EQ(game->childCount(), 1);
    QAccessibleInterface *exit = childNamed(game->child(0), "Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->role(), QAccessible::MenuItem);
    EXPECT_EQ(exit->parent()->object(), Action("MenuGameExit")->associatedObjects().value(0));
    EXPECT_EQ(exit->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(childNamed(childNamed(game->child(0), "New Game")->child(0), "1 Player")
                  ->actionInterface()
                  ->actionNames(),
              QStringList()); // disabled

    BoxAnswerer answers({QMessageBox::No});
    EXPECT_TRUE(QAccessibleBridgeUtils::performEffectiveAction(
        exit, QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(answers.seen.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers.Done(); }));
    EXPECT_EQ(answers.seen[0].text, "Really Quit?");
    EXPECT_EQ(ended, 0);
}

TEST_F(ScreenReaderTest, CellsNameWhatLiesInThemAndTheBoardWhoIsToMove) {
    EXPECT_EQ(ToMove(), "");
    StartGame();
    const QString empty[] = {"Top row, column 1: empty",    "Top row, column 2: empty",
                             "Top row, column 3: empty",    "Middle row, column 1: empty",
                             "Middle row, column 2: empty", "Middle row, column 3: empty",
                             "Bottom row, column 1: empty", "Bottom row, column 2: empty",
                             "Bottom row, column 3: empty"};
    EXPECT_EQ(Cells(), std::vector<QString>(std::begin(empty), std::end(empty)));
    EXPECT_EQ(ToMove(), "Yellow to move");
    struct Step {
        QString click;
        std::vector<std::pair<int, QString>> cells; // cell 1 to 9 and its name's end
        QString toMove;
    };
    const std::vector<Step> steps = {
        {"Row2", {{8, "yellow"}}, "Red to move"},
        {"Row2", {{5, "red"}, {8, "yellow"}}, "Yellow to move"},
        {"Row3", {{9, "yellow"}}, "Red to move"},
        // Red pushes the bottom row left under red's piece, which stays in cell 5.
        {"Slider(6)", {{5, "red"}, {7, "yellow"}, {8, "yellow"}, {9, "empty"}}, "Yellow to move"},
        // Yellow pushes the middle row right: red's piece falls from cell 6 into cell 9.
        {"Slider(2)", {{5, "empty"}, {6, "empty"}, {9, "red"}}, "Red to move"},
    };
    // The steps form one game, each played on the board the last one left, so their order matters.
    // Only the cells a step lists are compared.
    for (const Step &step : steps) {
        Click(step.click);
        const std::vector<QString> names = Cells();
        for (const auto &[cell, what] : step.cells) {
            EXPECT_TRUE(names[cell - 1].endsWith(": " + what))
                << step.click.toStdString() << ": " << names[cell - 1].toStdString();
        }
        EXPECT_EQ(ToMove(), step.toMove) << step.click.toStdString();
    }
}

// What a screen reader is told unasked: each text is the announcer, an object of the
// notification role, shown anew (which the reader presents as it appears).
class ShownTexts : public QObject {
public:
    std::vector<QString> texts;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(watched);
            EXPECT_EQ(shown->role(), QAccessible::Notification);
            texts.push_back(shown->text(QAccessible::Name));
        }
        return false;
    }
};

TEST_F(ScreenReaderTest, EveryMoveAndEveryGamesOpeningIsSpokenUnasked) {
    ShownTexts spoken;
    Find("Announcer")->installEventFilter(&spoken);
    StartGame("Ann", "Bob");
    for (const char *target : {"Row2", "Row2", "Row3", "Slider(6)", "Slider(9)", "Slider(3)",
                               "Row1", "Row1", "Row3", "Row1", "Row1"}) {
        Click(target);
    }
    BoxAnswerer answers({QMessageBox::Yes});
    Click("Row3"); // yellow fills the third column
    EXPECT_TRUE(QTest::qWaitFor([&answers] { return answers.Done(); }));
    const std::vector<QString> expected = {
        "Ann vs. Bob. New game. Bob opens with yellow.",
        "Yellow in column 2, bottom row. Red to move.",
        "Red in column 2, middle row. Yellow to move.",
        "Yellow in column 3, bottom row. Red to move.",
        "Bottom row pushed left. Yellow to move.",
        "Bottom row pushed right, now centred. Red to move.",
        "Bottom row pushed right, a yellow piece fell off, pieces above fell down. Yellow to move.",
        "Yellow in column 1, bottom row. Red to move.",
        "Red in column 1, middle row. Yellow to move.",
        "Yellow in column 3, middle row. Red to move.",
        "Red in column 1, top row. Yellow to move.",
        "Column 1 is full.",
        "Yellow in column 3, top row. Bob wins!",
        "New game. Ann opens with red.",
    };
    EXPECT_EQ(spoken.texts, expected);
}

TEST_F(ScreenReaderTest, TheStatusLineIsTheStatusBarAndTargetsDescribeTheirColumnOrRow) {
    StartGame("Ann", "Bob");
    QAccessibleInterface *status = Reader("Label1");
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->text(QAccessible::Name), "Ann vs. Bob");
    Click("Row2");
    Click("Row2");
    Click("Slider(6)");
    EXPECT_EQ(Reader("Row2")->text(QAccessible::Description),
              "Top to bottom: empty, empty, red. Red to move. Drops a piece into column 2.");
    EXPECT_EQ(Reader("Slider(9)")->text(QAccessible::Description),
              "Bottom row, pushed left, left to right: yellow, red, empty. Red to move. "
              "Slides the row one step right.");
    EXPECT_EQ(Reader("Slider(2)")->text(QAccessible::Description),
              "Middle row, centred, left to right: empty, empty, empty. Red to move. "
              "Slides the row one step right.");
}

TEST_F(ScreenReaderTest, SoundHoldersAndTheSkinBrowsersListsAreNamed) {
    Action("MenuOptionsLoadSkin")->trigger();
    const std::vector<std::pair<QString, QString>> named = {
        {"StartSound", "Start-up sound"},
        {"SoundMove", "Drop sound"},
        {"SoundSlide", "Slide sound"},
        {"SoundSlideRinkel", "Falling piece sound"},
        {"Dir1", "Folders"},
        {"File1", "Skin files"},
        {"List1", "Skins"}};
    for (const auto &[control, name] : named) {
        EXPECT_EQ(Reader(control)->text(QAccessible::Name), name) << control.toStdString();
    }
    // On Linux a drop-down list's name is the entry it shows, so it says what it is beside.
    EXPECT_EQ(Find("Drive1")->accessibleName(), "Drives");
    EXPECT_EQ(Reader("Drive1")->text(QAccessible::Description), "Drives");
    auto *folders = Find<ui::TextListView>("Dir1");
    ASSERT_GT(folders->count(), 1);
    QAccessibleInterface *list = Reader("Dir1");
    for (int i = 0; i < folders->count(); ++i) {
        const QString shown = folders->Text(i);
        QAccessibleInterface *entry = list->child(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(QAccessible::Name), shown.trimmed()) << shown.toStdString();
    }
}

} // namespace
} // namespace zorp::test
