/*
 * Starts the window through the shared fixture and checks what a player sees, tabs through and
 * hears from a screen reader: menus, sizes, fonts, pictures, accessible names and object counts.
 * The fixture's Start() builds the game and sets the zorp and splash pointers; Find() and Action()
 * then look objects up by name through zorp, so the window must be started before either is used.
 * Tests on MainWindowTest get that from SetUp, while those on plain WindowTest call Start()
 * themselves. TearDown ends the windows and removes the settings folder, so saved settings do not
 * carry over to the next test.
 */
#include "window_fixture.h"

#include "splash_drawing.h"
#include "ui/board/board_view.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace zorp::test {
namespace {

class MainWindowTest : public WindowTest {
protected:
    void SetUp() override {
        // The base goes first: it makes the settings folder and points XDG_CONFIG_HOME at it,
        // which must be in place before start-up runs.
        WindowTest::SetUp();
        Start();
    }
};

// Captions under a menu, "-" for a separator, each with its enabled state.
std::vector<std::pair<QString, bool>> Entries(const QMenu *menu) {
    std::vector<std::pair<QString, bool>> entries;
    for (const QAction *action : menu->actions()) {
        // A submenu counts as one action with its own title and state; its contents are not
        // followed, so each submenu needs its own row in the expected tree.
        entries.emplace_back(action->isSeparator() ? QString("-") : action->text(),
                             action->isEnabled());
    }
    return entries;
}

TEST_F(MainWindowTest, MenuTreeHasItsCaptionsAndDisabledEntries) {
    using Tree = std::vector<std::pair<QString, bool>>;
    // The states are each action's own: "1 Player" is disabled, yet the three levels beneath it
    // still report enabled.
    const std::vector<std::pair<QString, Tree>> expected = {
        {"MenuGame", {{"New Game", true}, {"-", true}, {"Exit", true}}},
        {"MenuGameNew", {{"1 Player", false}, {"2 Players", true}}},
        {"MenuGameNew1P", {{"Easy", true}, {"Medium", true}, {"Hard", true}}},
        {"MenuGameNew2P", {{"Normal", true}, {"Network Game", false}}},
        {"MenuOptions",
         {{"Background Color", true},
          {"Font Color", true},
          {"-", true},
          {"Load Skin", true},
          {"Standard Skin", true}}},
    };
    for (const auto &[name, entries] : expected) {
        const auto *menu = zorp->findChild<QMenu *>(name);
        // Stops the test here, because Entries() dereferences the menu; a mere mismatch of entries
        // lets the remaining menus be compared.
        ASSERT_NE(menu, nullptr) << name.toStdString();
        EXPECT_EQ(Entries(menu), entries) << name.toStdString();
    }
    const QList<QAction *> bar = zorp->menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), "&Game");
    EXPECT_EQ(bar[1]->text(), "&Options");
    // The search is recursive, so actions inside submenus are covered too. The "&" in a caption is
    // a mnemonic and does not count as a shortcut.
    for (const QAction *action : zorp->findChildren<QAction *>()) {
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
}

TEST_F(MainWindowTest, WindowHasItsCaptionFixedSizeAndButtons) {
    EXPECT_EQ(zorp->windowTitle(), "Zorp! v1.0");
    const QSize client = zorp->centralWidget()->size();
    // At 15 twips to the pixel, 7080 / 15 = 472 and 4965 / 15 = 331. The central widget is
    // measured because its size leaves out the window frame.
    EXPECT_EQ(client, QSize(472, 331)); // 7080 x 4965 twips
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(zorp->minimumSize(), zorp->maximumSize());
    const Qt::WindowFlags flags = zorp->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(zorp->windowIcon().isNull());
}

TEST_F(MainWindowTest, StatusLineSpansTheDesignedOuterWidth) {
    auto *label1 = Find<QLabel>("Label1");
    // The label is 8 pixels wider than the 472 pixel client area, so centred text sits around x =
    // 240 instead of 236.
    EXPECT_EQ(label1->geometry(), QRect(0, 24, 480, 25));
    EXPECT_EQ(label1->alignment(), Qt::AlignCenter);
    EXPECT_EQ(label1->text(), "");
}

TEST_F(MainWindowTest, KeyboardOrderFollowsTheDesign) {
    // The skin browser joins the order when it is first opened.
    Action("MenuOptionsLoadSkin")->trigger();
    Find<QPushButton>("Command3")->click();
    const QStringList order = {"Picture1", "Text1",    "Picture2",  "RScroll",   "GScroll",
                               "Bscroll",  "Command1", "Picture3",  "Command2",  "BScroll2",
                               "GScroll2", "RScroll2", "Picture4",  "Text2",     "Picture5",
                               "Drive1",   "Dir1",     "File1",     "List1",     "Command3",
                               "Row1",     "Row3",     "Slider(7)", "Slider(12)"};
    // The chain holds every widget; the focusable ones must follow one another in this order.
    QStringList seen;
    // The focus chain is a ring that includes hidden widgets, so the walk ends on coming back to
    // its start. The condition is tested last because it would already be false on entry. Names
    // outside the list are passed over, and a listed widget that is absent leaves the result
    // shorter than the list.
    QWidget *first = Find(order[0]);
    QWidget *widget = first;
    do {
        if (order.contains(widget->objectName()) && !seen.contains(widget->objectName())) {
            seen.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != first);
    EXPECT_EQ(seen, order);
}

TEST_F(MainWindowTest, EveryTextUsesARealTextFontOfTheList) {
    // The splash's texts are drawn into its picture at build time, as here.
    tools::SplashDrawing splashDrawing;
    const QStringList impact = {"Impact", "Liberation Sans Narrow", "DejaVu Sans Condensed"};
    const QStringList sans = {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"};
    // The name boxes take their font when their panels are first shown, as a new game does.
    Find("Picture1")->show();
    Find("Picture4")->show();
    const std::vector<std::pair<QWidget *, QStringList>> texts = {
        {Find("Label1"), impact},
        {Find("Text1"), impact},
        {Find("Text2"), impact},
        {Find("Label2"), sans},
        {Find("Label3"), sans},
        {splashDrawing.findChild<QWidget *>("Label1"), impact},
        {splashDrawing.findChild<QWidget *>("Label2"), sans}};
    for (const auto &[widget, families] : texts) {
        // findChild() on the splash drawing returns null silently, and the font is read from the
        // pointer next.
        ASSERT_NE(widget, nullptr);
        // QFontInfo gives the family actually used after font matching, where the widget's font
        // alone would only repeat the one requested. Any family of the list will do, since
        // installed fonts differ between machines.
        const QString family = QFontInfo(widget->font()).family();
        EXPECT_TRUE(families.contains(family))
            << widget->objectName().toStdString() << " shows " << family.toStdString();
        EXPECT_FALSE(QFontDatabase::isPrivateFamily(family));
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        EXPECT_TRUE(systems.contains(QFontDatabase::Latin)) << family.toStdString();
        // A symbol font could match by name and still draw pictograms in place of letters.
        EXPECT_FALSE(systems.contains(QFontDatabase::Symbol)) << family.toStdString();
    }
}

TEST_F(MainWindowTest, SoundHoldersStayDisabledAlongTheTopEdge) {
    const std::vector<std::pair<QString, QRect>> holders = {
        {"StartSound", QRect(352, 0, 25, 17)},
        {"SoundMove", QRect(264, 0, 25, 17)},
        {"SoundSlide", QRect(288, 0, 25, 17)},
        {"SoundSlideRinkel", QRect(312, 0, 33, 17)}};
    for (const auto &[name, place] : holders) {
        QWidget *holder = Find(name);
        EXPECT_EQ(holder->geometry(), place) << name.toStdString();
        EXPECT_FALSE(holder->isEnabled());
        // isVisible() also requires the ancestors to be shown, so this holds only with the main
        // window up.
        EXPECT_TRUE(holder->isVisible());
    }
}

// Disabled, the holders still show the loudspeaker in its colours: a yellow cone, grey lines.
TEST_F(MainWindowTest, SoundHoldersShowTheLoudspeakerInItsColours) {
    for (const char *name : {"StartSound", "SoundMove", "SoundSlide", "SoundSlideRinkel"}) {
        const QImage shown = Find(name)->grab().toImage();
        int yellow = 0;
        int grey = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // Each comparison adds 0 or 1. Pure yellow (255, 255, 0) counts; a picture greyed
                // out for the disabled state has equal channels and does not.
                yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
                // Both limits are exclusive: mid grey 128 counts, while black, white and silver at
                // 192 do not.
                grey +=
                    c.red() == c.green() && c.green() == c.blue() && c.red() > 64 && c.red() < 192;
            }
        EXPECT_GE(yellow, 12) << name;
        EXPECT_GE(grey, 4) << name;
    }
}

TEST_F(MainWindowTest, SplashWindowIsBorderlessNavyAndHiddenAfterStartUp) {
    EXPECT_EQ(splash->windowTitle(), "Form2");
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    // The colour is read from the palette because the splash is already hidden; the object itself
    // lives on in the started game.
    EXPECT_EQ(splash->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(splash->findChild<QLabel *>("Label1")->text(), "ZORP!");
    EXPECT_EQ(splash->findChild<QLabel *>("Label2")->text(),
              "Hmmmm... deze moet er maar iets anders uit zien dus.");
    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(zorp->isVisible());
}

} // namespace
} // namespace zorp::test

namespace zorp::test {
namespace {

TEST_F(WindowTest, BoardTargetsNameBoxesBarsAndPanelsHaveAccessibleNames) {
    Start();
    // The browser is opened before its panel, Picture5, is looked up below.
    Action("MenuOptionsLoadSkin")->trigger();
    const std::vector<std::pair<QString, QString>> names = {
        {"Row1", "Column 1"},
        {"Row3", "Column 3"},
        {"Slider(1)", "Push top row right, inner handle"},
        {"Slider(5)", "Push middle row left, inner handle"},
        {"Slider(9)", "Push bottom row right, outer handle"},
        {"Slider(10)", "Push top row left, outer handle"},
        {"Text1", "Player 1 name"},
        {"Text2", "Player 2 name"},
        {"RScroll", "Background red"},
        {"Bscroll", "Background blue"},
        {"GScroll2", "Font green"},
        {"Picture2", "Background colour panel"},
        {"Picture3", "Font colour panel"},
        {"Picture5", "Skin browser"},
    };
    for (const auto &[control, name] : names) {
        EXPECT_EQ(Find(control)->accessibleName(), name) << control.toStdString();
    }
    // On a fresh board the three cells of the column all read as empty.
    EXPECT_EQ(Find("Row2")->accessibleDescription(),
              "Top to bottom: empty, empty, empty. Drops a piece into column 2.");
}

// Asks the accessibility interface, as a screen reader does, instead of the label. "(none)" keeps
// a missing interface apart from an empty name, so a test expecting "" cannot pass by accident.
QString SpokenName(QWidget *widget) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString("(none)");
}

TEST_F(WindowTest, ScreenReadersHearWhatTheStatusLineShows) {
    Start();
    auto *label1 = Find<QLabel>("Label1");
    EXPECT_EQ(SpokenName(label1), "");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label1)->text(QAccessible::Description),
              "Status line");
    StartGame("Ann", "Bob");
    EXPECT_EQ(SpokenName(label1), "Ann vs. Bob");
    // Yellow, Bob, moves first and fills the first column; Yes plays again on a cleared line.
    BoxAnswerer answerer({QMessageBox::Yes});
    QString spokenWhileAsked;
    // Runs before the box is answered, so it catches the line that the answer then clears.
    answerer.onBox = [&] { spokenWhileAsked = SpokenName(label1); };
    // Bob plays Row1 three times and Ann Row2 twice, so the fifth click completes his column.
    for (const char *column : {"Row1", "Row2", "Row1", "Row2", "Row1"}) {
        Click(column);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return answerer.Done(); }));
    EXPECT_EQ(spokenWhileAsked, "Bob wins!");
    EXPECT_EQ(SpokenName(label1), "");
}

TEST_F(WindowTest, EveryLabelWithTextIsNamedByItsText) {
    Start();
    Action("MenuOptionsLoadSkin")->trigger();
    std::vector<QLabel *> labels;
    // The list type is spelled out because the two windows have different pointer types.
    for (QObject *window : std::initializer_list<QObject *>{zorp, splash}) {
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (!label->text().isEmpty()) {
                labels.push_back(label);
            }
        }
    }
    // Keeps the loop below from passing on an empty or shortened list. The status line is still
    // blank before a game and is not among the seven.
    EXPECT_GE(labels.size(), 7u); // five on the panels, two on the splash
    for (QLabel *label : labels) {
        EXPECT_EQ(SpokenName(label), label->text()) << label->objectName().toStdString();
    }
}

} // namespace
} // namespace zorp::test

namespace zorp::test {
namespace {

// Opening and closing the panels reuses them: nothing is made anew each time and kept.
TEST_F(WindowTest, OpeningAndClosingThePanelsKeepsTheObjectCount) {
    Start();
    StartGame();
    auto cycle = [this] {
        for (const auto &[menu, close] : {std::pair{"MenuOptionsBackgroundColor", "Command1"},
                                          std::pair{"MenuOptionsFontColor", "Command2"},
                                          std::pair{"MenuOptionsLoadSkin", "Command3"}}) {
            Action(menu)->trigger();
            // Lets queued events run, so the panel has settled before its button is clicked.
            QCoreApplication::processEvents();
            QTest::mouseClick(Find(close), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
    };
    auto count = [this] {
        // The first number covers objects of any kind below the main window; the second also
        // catches widgets made outside it.
        return std::pair{zorp->findChildren<QObject *>().size(), QApplication::allWidgets().size()};
    };
    // The first round is left out of the comparison, since panels may create objects when first
    // opened. After that the counts must match exactly: one object left behind per round would
    // show as 50 more.
    cycle();
    const auto once = count();
    for (int i = 0; i < 50; ++i) {
        cycle();
    }
    EXPECT_EQ(count(), once);
}

} // namespace
} // namespace zorp::test
