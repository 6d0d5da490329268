/*
 * Drives the background and font colour panels through their widgets, found by object name, while
 * a game is running. A menu action opens a panel and disables the board; the panel's three scroll
 * bars feed its swatch, and its Done button applies the colour and enables the board again. The
 * tests also cover how the panels stack and share that disabling, and how the bars answer to the
 * mouse, the keyboard and focus.
 */
#include "window_fixture.h"

#include "ui/board/board_view.h"
#include "ui/panels/rectangle_shape.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace zorp::test {
namespace {

class ColourPanelTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        StartGame();
    }
    QColor Background() {
        // The cast is unchecked, so the window's central widget has to be a BoardView.
        return static_cast<ui::BoardView *>(zorp->centralWidget())->Background();
    }
    QColor FontColour() { return Find<QLabel>("Label1")->palette().color(QPalette::WindowText); }
    QColor Swatch(const QString &name) { return Find<ui::RectangleShape>(name)->Fill(); }
    // Lists the 12 sliders, then the 3 row targets. An entry is true only if both the game's state
    // and the widget are enabled, so kAllEnabled proves both, while kAllDisabled proves only that
    // at least one of the two is off for each target. State rows count from 0 and widget names
    // from 1: Row1 goes with Row()[0].
    std::vector<bool> TargetsEnabled() {
        std::vector<bool> enabled;
        for (int h = 1; h <= 12; ++h) {
            enabled.push_back(zorp->State().SliderAt(h).enabled &&
                              Find(QString("Slider(%1)").arg(h))->isEnabled());
        }
        for (int c = 1; c <= 3; ++c) {
            enabled.push_back(zorp->State().Row()[c - 1].enabled &&
                              Find(QString("Row%1").arg(c))->isEnabled());
        }
        return enabled;
    }
    // The length is 12 sliders plus 3 rows and must match what TargetsEnabled collects, or the
    // comparisons fail whatever the board does.
    const std::vector<bool> kAllEnabled = std::vector<bool>(15, true);
    const std::vector<bool> kAllDisabled = std::vector<bool>(15, false);
};

TEST_F(ColourPanelTest, OpenPanelDisablesTheBoardAndDoneAppliesTheColour) {
    Action("MenuOptionsBackgroundColor")->trigger();
    EXPECT_TRUE(Find("Picture2")->isVisible());
    EXPECT_EQ(TargetsEnabled(), kAllDisabled);
    // A click on a disabled target must leave the game untouched, not just look disabled.
    Click("Row1");
    EXPECT_EQ(zorp->State().Hokjes(), "000000000");

    Find<QScrollBar>("RScroll")->setValue(200);
    Find<QScrollBar>("Bscroll")->setValue(10);
    // The green bar was not moved and gives its 0.
    EXPECT_EQ(Swatch("BGSample"), QColor(200, 0, 10));
    EXPECT_EQ(Background(), QColor(0, 0, 0)); // not before Done
    QTest::mouseClick(Find("Command1"), Qt::LeftButton);
    EXPECT_EQ(Background(), QColor(200, 0, 10));
    EXPECT_FALSE(Find("Picture2")->isVisible());
    EXPECT_EQ(TargetsEnabled(), kAllEnabled);
}

TEST_F(ColourPanelTest, DoneWithoutTouchingABarAppliesTheCurrentValues) {
    // Start-up set the font bars to white, which the swatch followed.
    Action("MenuOptionsFontColor")->trigger();
    QTest::mouseClick(Find("Command2"), Qt::LeftButton);
    EXPECT_EQ(FontColour(), QColor(255, 255, 255));
    Action("MenuOptionsBackgroundColor")->trigger();
    QTest::mouseClick(Find("Command1"), Qt::LeftButton);
    // The background swatch starts out blue although its bars stand at 0, as the dragging test
    // shows. Black here therefore tells the bars' values from the swatch's first colour.
    EXPECT_EQ(Background(), QColor(0, 0, 0));
}

TEST_F(ColourPanelTest, TrackClicksMoveSixteenAtATimeAndStopAtTheMaximum) {
    auto *bar = Find<QScrollBar>("RScroll");
    std::vector<int> values;
    for (int i = 0; i < 16; ++i) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        values.push_back(bar->value());
    }
    // From 0, fifteen steps of 16 reach 240, which is values[14]; the sixteenth would give 256 and
    // is held at 255.
    EXPECT_EQ(values.back(), 255);
    EXPECT_EQ(values[14], 240);
    EXPECT_EQ(values[0], 16);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->value(), 254);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 255);
}

TEST_F(ColourPanelTest, DraggingTheThumbChangesNothingUntilItIsReleased) {
    auto *bar = Find<QScrollBar>("GScroll");
    bar->setSliderDown(true);
    bar->setSliderPosition(100);
    // The position has moved but the value has not, which needs the bar's tracking to be off; with
    // tracking on, the value would follow the thumb at once.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(Swatch("BGSample"), QColor(0, 0, 255));
    bar->setSliderDown(false);
    EXPECT_EQ(bar->value(), 100);
    // The first change of value rebuilds the swatch from all three bars, so its initial blue gives
    // way to the blue bar's 0.
    EXPECT_EQ(Swatch("BGSample"), QColor(0, 100, 0));
}

TEST_F(ColourPanelTest, FontPanelLiesOnTopAndItsDoneEnablesTheBoardWhileTheOtherStaysOpen) {
    Action("MenuOptionsBackgroundColor")->trigger();
    Action("MenuOptionsFontColor")->trigger();
    QWidget *surface = zorp->centralWidget();
    const QPoint inside = Find("Picture3")->geometry().center();
    QWidget *hit = surface->childAt(inside);
    // childAt gives the deepest widget at the point, perhaps a label or bar on the panel, so climb
    // to the direct child of the surface, which is the panel itself.
    while (hit != nullptr && hit->parentWidget() != surface) {
        hit = hit->parentWidget();
    }
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->objectName(), "Picture3");
    QTest::mouseClick(Find("Command2"), Qt::LeftButton);
    EXPECT_TRUE(Find("Picture2")->isVisible());
    // One Done is enough: the board does not wait until each open panel has been closed.
    EXPECT_EQ(TargetsEnabled(), kAllEnabled);
}

TEST_F(ColourPanelTest, ConfirmingANameEnablesTheBoardWhileAColourPanelIsOpen) {
    Action("MenuOptionsFontColor")->trigger();
    Action("MenuGameNew2PNormal")->trigger();
    Enter("Text1");
    // The font panel's Done was never pressed, so confirming the name is what enabled the board.
    EXPECT_EQ(TargetsEnabled(), kAllEnabled);
    EXPECT_TRUE(Find("Picture3")->isVisible());
}

TEST_F(ColourPanelTest, PanelsStackInTheirFixedOrder) {
    for (const char *entry : {"MenuGameNew2PNormal", "MenuOptionsBackgroundColor",
                              "MenuOptionsFontColor", "MenuOptionsLoadSkin"}) {
        Action(entry)->trigger();
    }
    const QObjectList children = zorp->centralWidget()->children();
    std::vector<QString> panels;
    for (const QObject *child : children) {
        // Other children of the surface are passed over by name; a new one whose name starts with
        // Picture would have to join the expected list.
        if (child->objectName().startsWith("Picture")) {
            panels.push_back(child->objectName());
        }
    }
    // Children are listed from the bottom of the stack up.
    EXPECT_EQ(panels,
              (std::vector<QString>{"Picture4", "Picture1", "Picture2", "Picture3", "Picture5"}));
    EXPECT_EQ(TargetsEnabled(), kAllDisabled); // the skin browser disables nothing itself
}

TEST_F(ColourPanelTest, EqualColoursChosenOnThePanelsStayAsChosen) {
    Action("MenuOptionsFontColor")->trigger();
    for (const char *bar : {"RScroll2", "GScroll2", "BScroll2"}) {
        Find<QScrollBar>(bar)->setValue(0);
    }
    QTest::mouseClick(Find("Command2"), Qt::LeftButton);
    // The background is still its initial black, so a font set to black matches it, and neither
    // colour may be adjusted to keep them apart.
    EXPECT_EQ(FontColour(), Background());
}

struct BarKeyCase {
    int from;
    Qt::Key key;
    int to;
};

// The keys of a horizontal bar on the desktop the game comes from, on every one of the six.
TEST_F(ColourPanelTest, KeysOnAFocusedBarMoveItLeftToRight) {
    // Arrows move by 1 and page keys by 16, so 100 goes to 84 or 116. Steps past an end stop
    // there: 5 - 16 gives 0 and 250 + 16 gives 255.
    const std::vector<BarKeyCase> cases = {
        {100, Qt::Key_Left, 99},  {100, Qt::Key_Up, 99},        {100, Qt::Key_Right, 101},
        {100, Qt::Key_Down, 101}, {100, Qt::Key_PageUp, 84},    {100, Qt::Key_PageDown, 116},
        {100, Qt::Key_Home, 0},   {100, Qt::Key_End, 255},      {0, Qt::Key_Left, 0},
        {5, Qt::Key_PageUp, 0},   {250, Qt::Key_PageDown, 255}, {255, Qt::Key_Right, 255},
    };
    Action("MenuOptionsBackgroundColor")->trigger();
    Action("MenuOptionsFontColor")->trigger();
    for (const char *name : {"RScroll", "GScroll", "Bscroll", "RScroll2", "GScroll2", "BScroll2"}) {
        auto *bar = Find<QScrollBar>(name);
        for (const BarKeyCase &c : cases) {
            bar->setValue(c.from);
            QTest::keyClick(bar, c.key);
            EXPECT_EQ(bar->value(), c.to) << name << " from " << c.from << " key " << c.key;
        }
    }
    // The swatch follows a change by the keyboard.
    auto *red = Find<QScrollBar>("RScroll2");
    // The last case left this bar at 255, where Right changes nothing; from 0 one step must show
    // as red 1.
    red->setValue(0);
    QTest::keyClick(red, Qt::Key_Right);
    EXPECT_EQ(Swatch("FontSample").red(), 1);
}

TEST_F(ColourPanelTest, AFocusedBarShowsItsFocus) {
    Action("MenuOptionsBackgroundColor")->trigger();
    auto *bar = Find<QScrollBar>("GScroll");
    bar->setValue(128);
    zorp->activateWindow();
    // Focus is parked on the button first so that the two pictures of the bar differ in focus
    // alone, with the value at 128 in both. Focus may arrive late, hence the wait before each
    // grab.
    Find("Command1")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("Command1")->hasFocus(); }));
    const QImage unfocused = bar->grab().toImage();
    bar->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->hasFocus(); }));
    const QImage focused = bar->grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    // The mark lies on the thumb, in the middle of the bar at 128, and nowhere near its ends.
    int changedLeft = focused.width(), changedRight = -1;
    // Finds the leftmost and rightmost columns that differ. With no difference changedRight stays
    // at -1, which the assertion after the loop catches.
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                changedLeft = std::min(changedLeft, x);
                changedRight = std::max(changedRight, x);
            }
    ASSERT_GE(changedRight, 0) << "the focused bar looks the same as the unfocused one";
    // The changes must lie in the middle half: on a bar 200 pixels wide, in columns 51 to 149.
    EXPECT_GT(changedLeft, focused.width() / 4);
    EXPECT_LT(changedRight, focused.width() * 3 / 4);
}

} // namespace
} // namespace zorp::test
