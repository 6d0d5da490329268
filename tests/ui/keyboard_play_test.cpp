#include "window_fixture.h"

#include "ui/board/image_control_widget.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace zorp::test {
namespace {

class KeyboardPlayTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    const Game &State() { return zorp->State(); }

    // A key as a player presses it: to whatever has the window's keyboard focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(zorp->windowHandle(), key, modifiers);
    }
    QString Focused() {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }
    // Where the focus stands after each of count presses of Tab (or Shift+Tab).
    std::vector<QString> Walk(int count, bool back = false) {
        std::vector<QString> seen;
        for (int i = 0; i < count; ++i) {
            Key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            seen.push_back(Focused());
        }
        return seen;
    }
    void FocusOn(const QString &target) {
        Find(target)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focused(), target);
    }
};

using Names = std::vector<QString>;

TEST_F(KeyboardPlayTest, TabWalksTheShownTargetsColumnsFirstThenHandlesRowByRow) {
    struct Case {
        std::vector<QString> clicks; // made first with the mouse
        Names order;                 // from the first Tab on, once round and back to the start
    };
    const std::vector<Case> cases = {
        {{},
         {"Row1", "Row2", "Row3", "Slider(1)", "Slider(4)", "Slider(2)", "Slider(5)", "Slider(3)",
          "Slider(6)", "Row1"}},
        // The top row shifted right, the bottom row shifted left.
        {{"Slider(1)", "Slider(6)"},
         {"Row1", "Row2", "Row3", "Slider(4)", "Slider(10)", "Slider(2)", "Slider(5)", "Slider(9)",
          "Slider(3)", "Row1"}},
    };
    for (const Case &c : cases) {
        StartGame();
        for (const QString &target : c.clicks) {
            Click(target);
        }
        // The confirmed names left the keys on the first target; mouse clicks do not move them.
        EXPECT_EQ(Focused(), c.order.front());
        EXPECT_EQ(Walk(static_cast<int>(c.order.size()) - 1),
                  Names(c.order.begin() + 1, c.order.end()));
        // Shift+Tab walks it backwards.
        Names back(c.order.rbegin() + 1, c.order.rend());
        back.push_back(c.order[c.order.size() - 2]);
        EXPECT_EQ(Walk(static_cast<int>(back.size()), true), back);
    }
}

TEST_F(KeyboardPlayTest, ArrowsMoveToTheNearestShownTargetThatWay) {
    struct Case {
        QString from;
        Qt::Key key;
        QString to; // the same when nothing lies that way
    };
    const std::vector<Case> cases = {
        {"Row1", Qt::Key_Right, "Row2"},          {"Row3", Qt::Key_Right, "Slider(5)"},
        {"Row1", Qt::Key_Left, "Slider(2)"},      {"Row2", Qt::Key_Up, "Row2"},
        {"Slider(1)", Qt::Key_Down, "Slider(2)"}, {"Slider(3)", Qt::Key_Down, "Slider(3)"},
        {"Slider(4)", Qt::Key_Left, "Row3"},      {"Slider(2)", Qt::Key_Left, "Slider(2)"},
        {"Slider(5)", Qt::Key_Right, "Slider(5)"}};
    StartGame();
    for (const Case &c : cases) {
        FocusOn(c.from);
        Key(c.key);
        EXPECT_EQ(Focused(), c.to) << c.from.toStdString() << " " << c.key;
    }
    // The top row shifted right: handle 1 is hidden, so Up from handle 2 finds nothing.
    Click("Slider(1)");
    FocusOn("Slider(2)");
    Key(Qt::Key_Up);
    EXPECT_EQ(Focused(), "Slider(2)");
    FocusOn("Slider(4)");
    Key(Qt::Key_Right);
    EXPECT_EQ(Focused(), "Slider(10)");
}

TEST_F(KeyboardPlayTest, NoTargetTakesTheFocusOutsideAGame) {
    // Before the first game the targets are hidden.
    EXPECT_EQ(Walk(3), Names(3, ""));
    StartGame("Ann", "Bob");
    Click("Row1");
    // While the names are entered the board stays shown and enabled, yet Tab stays off it.
    Action("MenuGameNew2PNormal")->trigger();
    for (const QString &seen : Walk(4)) {
        EXPECT_TRUE(seen == "Text1" || seen == "Picture1" || seen == "Text2" || seen == "Picture4")
            << seen.toStdString();
    }
    Enter("Text1");
    Enter("Text2");
    // An open colour panel disables the board, which then drops out of the order.
    FocusOn("Row2");
    Action("MenuOptionsBackgroundColor")->trigger();
    EXPECT_FALSE(Find("Row2")->hasFocus());
    for (const QString &seen : Walk(6)) {
        EXPECT_FALSE(seen.startsWith("Row") || seen.startsWith("Slider")) << seen.toStdString();
    }
}

// Return in the second name box shows the board and leaves the keys on its first target.
TEST_F(KeyboardPlayTest, ReturnInTheSecondNameBoxPutsTheKeysOnTheFirstColumn) {
    for (int game = 0; game < 2; ++game) {
        Action("MenuGameNew2PNormal")->trigger();
        ASSERT_EQ(Focused(), "Text1");
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(), "Text2");
        Key(Qt::Key_Return);
        EXPECT_TRUE(Find("Row1")->isVisible());
        EXPECT_EQ(Focused(), "Row1");
        // A key then plays there.
        const std::string mover = State().RedToMove() ? "r" : "y";
        Key(Qt::Key_Space);
        EXPECT_EQ(State().Hokjes(), "000000" + mover + "00");
    }
}

// Done gives the keys back to what had them when the panel opened; when that is gone, hidden
// or disabled by then, to the first target.
TEST_F(KeyboardPlayTest, DoneOnAColourPanelGivesTheKeysBack) {
    struct Case {
        const char *menu;
        const char *done;
        std::function<void()> before;    // gives the keys to something before the panel opens
        std::function<void()> meanwhile; // while the panel is open
        QString focusAfter;
    };
    const std::vector<Case> cases = {
        {"MenuOptionsBackgroundColor", "Command1", [this] { FocusOn("Slider(5)"); }, [] {},
         "Slider(5)"},
        {"MenuOptionsFontColor", "Command2", [this] { FocusOn("Row3"); }, [] {}, "Row3"},
        // Return in the second name box, under the panel, hides that box.
        {"MenuOptionsBackgroundColor", "Command1",
         [this] {
             Action("MenuGameNew2PNormal")->trigger();
             Enter("Text1");
             ASSERT_EQ(Focused(), "Text2");
         },
         [this] { Key(Qt::Key_Return); }, "Row1"},
        {"MenuOptionsFontColor", "Command2",
         [this] {
             Action("MenuGameNew2PNormal")->trigger();
             Enter("Text1");
         },
         [this] { Key(Qt::Key_Return); }, "Row1"},
    };
    for (const Case &c : cases) {
        StartGame();
        c.before();
        Action(c.menu)->trigger();
        EXPECT_FALSE(Find("Row1")->isEnabled());
        c.meanwhile();
        QTest::mouseClick(Find(c.done), Qt::LeftButton);
        EXPECT_EQ(Focused(), c.focusAfter) << c.menu;
    }
}

// The skin browser covers the board without disabling it: keys on a target move into it, and
// Space then acts in the browser, not on the hidden target.
TEST_F(KeyboardPlayTest, LoadSkinTakesTheKeysOffTheBoardItCovers) {
    StartGame();
    FocusOn("Row1");
    Action("MenuOptionsLoadSkin")->trigger();
    EXPECT_EQ(Focused(), "Drive1");
    Key(Qt::Key_Space);
    EXPECT_EQ(State().Hokjes(), "000000000");
}

TEST_F(KeyboardPlayTest, SpaceAndReturnOnATargetAreItsClickButNotKeypadEnter) {
    StartGame();
    played.clear();
    struct Step {
        QString target;
        Qt::Key key;
        std::string board;
        std::vector<Sound> played;
    };
    const std::vector<Step> steps = {
        {"Row3", Qt::Key_Space, "00000000y", {Sound::SoundMove}},
        {"Row3", Qt::Key_Return, "00000r00y", {Sound::SoundMove}},
        // Keypad Enter is where-am-I to a screen reader, never a move.
        {"Row3", Qt::Key_Enter, "00000r00y", {}},
        {"Row3", Qt::Key_Space, "00y00r00y", {Sound::SoundMove}},
        // A full column stays refused and silent, and the same side stays to move.
        {"Row3", Qt::Key_Space, "00y00r00y", {}},
        // Yellow's piece pushed off, the column above it falls.
        {"Slider(3)", Qt::Key_Return, "00000y00r", {Sound::SoundSlide, Sound::SoundSlideRinkel}},
    };
    for (const Step &step : steps) {
        FocusOn(step.target);
        const bool redToMove = State().RedToMove();
        played.clear();
        Key(step.key, step.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(State().Hokjes(), step.board) << step.target.toStdString();
        EXPECT_EQ(played, step.played) << step.target.toStdString();
        EXPECT_EQ(State().RedToMove(), step.played.empty() ? redToMove : !redToMove);
    }
    // A held key repeats; the repeats are not clicks.
    FocusOn("Row1");
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(Find("Row1"), &repeat);
    EXPECT_EQ(State().Hokjes(), "00000y00r");
}

// The handles stand in four columns, outer and inner on the left and the right; a slide shows
// and hides them. The keys stay where the player pressed: on the pressed handle while it is
// shown, else on the nearest target on that side of the board, in one step.
TEST_F(KeyboardPlayTest, FocusStaysWhereTheSlideWasPressed) {
    struct Case {
        std::vector<QString> before; // clicks made first
        QString pressed;
        QString focusAfter;
    };
    const std::vector<Case> cases = {
        {{}, "Slider(1)", "Slider(2)"}, // top row now 4 and 10: down to the middle row's left
        {{}, "Slider(4)", "Slider(5)"}, // top row now 7 and 1
        {{}, "Slider(6)", "Slider(5)"}, // the last one: up, not round to the first target
        {{}, "Slider(2)", "Slider(1)"}, // up and down alike: the first in the keyboard order
        {{"Slider(1)"}, "Slider(10)", "Slider(4)"}, // back to centre: the same row's inner handle
        {{"Slider(1)"}, "Slider(4)", "Slider(4)"},  // back to centre: 4 stays, 10 is hidden
        {{"Slider(4)"}, "Slider(7)", "Slider(1)"},  // the same on the left
        // Every row pushed right: no handle is left on the left, the first column is nearest.
        {{"Slider(1)", "Slider(2)"}, "Slider(3)", "Row1"},
    };
    for (const Case &c : cases) {
        StartGame();
        for (const QString &target : c.before) {
            Click(target);
        }
        FocusOn(c.pressed);
        const bool redToMove = State().RedToMove();
        Names focused;
        const QMetaObject::Connection seen = QObject::connect(
            qApp, &QApplication::focusChanged, [&focused](QWidget *, QWidget *now) {
                focused.push_back(now ? now->objectName() : QString());
            });
        Key(Qt::Key_Space);
        QObject::disconnect(seen);
        EXPECT_NE(State().RedToMove(), redToMove) << c.pressed.toStdString() << " not played";
        EXPECT_EQ(Focused(), c.focusAfter) << c.pressed.toStdString();
        EXPECT_EQ(focused, c.focusAfter == c.pressed ? Names{} : Names{c.focusAfter})
            << c.pressed.toStdString();
        // A handle the slide hides is hidden once the keys have left it.
        EXPECT_EQ(Find(c.pressed)->isVisible(), c.focusAfter == c.pressed);
    }
}

TEST_F(KeyboardPlayTest, TheResetAfterAGameMovesTheFocusOffTheHandlesItHides) {
    StartGame();
    BoxAnswerer answers({QMessageBox::Yes});
    // Yellow shifts the top row right, then both fill the first two columns.
    for (const char *target : {"Slider(1)", "Row2", "Row1", "Row2", "Row1", "Row3", "Row2"}) {
        Click(target);
    }
    ASSERT_EQ(State().Hokjes(), "0y0yr0yrr");
    // Red pushes the top row back with handle 10; the yellow piece lands on the left column.
    FocusOn("Slider(10)");
    Key(Qt::Key_Return);
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(State().Hokjes(), "000000000");
    EXPECT_FALSE(State().SliderAt(10).visible);
    // The window, active again once the box is gone, gives the keys to the same row's handle
    // on that side.
    zorp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(zorp));
    EXPECT_EQ(Focused(), "Slider(4)");
}

// The frame drawn around the focused target, read from the target's own drawing.
class FocusFrameTest : public KeyboardPlayTest {
protected:
    QImage Drawn(const QString &target) { return Find(target)->grab().toImage(); }

    void SetFontColour(const QColor &colour) {
        Action("MenuOptionsFontColor")->trigger();
        Find<QScrollBar>("RScroll2")->setValue(colour.red());
        Find<QScrollBar>("GScroll2")->setValue(colour.green());
        Find<QScrollBar>("BScroll2")->setValue(colour.blue());
        QTest::mouseClick(Find("Command2"), Qt::LeftButton);
    }
};

TEST_F(FocusFrameTest, ShowsOnlyOnceTheKeyboardIsUsedOnTheBoardAndGoesWithTheMouse) {
    StartGame();
    const QImage plain = Drawn("Row1");
    // Focus that came without a key, as after a box, draws nothing.
    Find("Row1")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Drawn("Row1"), plain);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(Focused(), "Row1");
    EXPECT_NE(Drawn("Row1"), plain);
    // A click anywhere on the board puts the mouse back in charge; the focus stays.
    Click("Row3");
    EXPECT_EQ(Focused(), "Row1");
    EXPECT_EQ(Drawn("Row1"), plain);
    Key(Qt::Key_Space);
    EXPECT_NE(Drawn("Row1"), plain);
}

// Two pixels of dashes, black and white by turns, twice as long as they are wide, and a pixel
// of the font colour inside them, all in device pixels at any scale.
TEST_F(FocusFrameTest, IsDashesOfBlackAndWhiteWithALineOfTheFontColourInside) {
    const double ratio = zorp->devicePixelRatioF();
    const int line = static_cast<int>(std::lround(2 * ratio));
    const int inner = std::max(1, static_cast<int>(std::lround(ratio)));
    const int dash = 2 * line;
    // Counted along each side from its start: the top and bottom from the left edge, the
    // sides from under the top band.
    auto dashColour = [dash](int along) -> QColor {
        return (along / dash) % 2 == 0 ? Qt::black : Qt::white;
    };
    for (const QColor &font :
         {QColor(Qt::white), QColor(Qt::black), QColor(0, 0, 200), QColor(255, 255, 0)}) {
        StartGame();
        SetFontColour(font);
        for (const QString &target : {QString("Row2"), QString("Slider(5)")}) {
            const QImage plain = Drawn(target);
            FocusOn(target);
            Key(Qt::Key_Tab, Qt::ShiftModifier);
            Key(Qt::Key_Tab);
            ASSERT_EQ(Focused(), target);
            const QImage framed = Drawn(target);
            ASSERT_EQ(framed.size(), plain.size());
            const int width = framed.width();
            const int height = framed.height();
            for (int x = 0; x < width; ++x) {
                for (int d = 0; d < line; ++d) {
                    ASSERT_EQ(framed.pixelColor(x, d), dashColour(x)) << x << "," << d;
                    ASSERT_EQ(framed.pixelColor(x, height - 1 - d), dashColour(x)) << x;
                }
            }
            for (int y = line; y < height - line; ++y) {
                for (int d = 0; d < line; ++d) {
                    ASSERT_EQ(framed.pixelColor(d, y), dashColour(y - line)) << d << "," << y;
                    ASSERT_EQ(framed.pixelColor(width - 1 - d, y), dashColour(y - line)) << y;
                }
            }
            for (int x = line; x < width - line; ++x) {
                for (int d = line; d < line + inner; ++d) {
                    ASSERT_EQ(framed.pixelColor(x, d), font) << x << "," << d;
                    ASSERT_EQ(framed.pixelColor(x, height - 1 - d), font) << x;
                }
            }
            for (int y = line; y < height - line; ++y) {
                for (int d = line; d < line + inner; ++d) {
                    ASSERT_EQ(framed.pixelColor(d, y), font) << d << "," << y;
                    ASSERT_EQ(framed.pixelColor(width - 1 - d, y), font) << y;
                }
            }
            // Inside the frame the picture is as it was.
            const int edge = line + inner;
            EXPECT_EQ(framed.copy(edge, edge, width - 2 * edge, height - 2 * edge),
                      plain.copy(edge, edge, width - 2 * edge, height - 2 * edge));
        }
    }
}

} // namespace
} // namespace zorp::test
