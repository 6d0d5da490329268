/*
 * Runs the game's start-up through the window fixture and checks what it leaves behind: the
 * settings file, the colours, the status line, the sounds played and which windows are visible.
 * Settings have to be written before Start(), since the tests look at what start-up read from
 * them. The order test also wraps the start-up pieces and watches window events; both append to
 * one list of steps, which is compared as a whole.
 */
#include "window_fixture.h"

#include "ui/twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zorp::test {
namespace {

class StartupTest : public RestartableWindowTest {};

TEST_F(StartupTest, FirstStartWithoutSettingsFileGivesBlackWindowAndWhiteStatusLine) {
    // With a file already there, nothing below would describe a first start, so the test ends
    // here.
    ASSERT_FALSE(std::filesystem::exists(iniPath));
    Start();

    // The new file holds no colour keys, so the black and white below are defaults, not stored
    // values.
    EXPECT_EQ(ReadIni(), "; Zorp! v1.0\r\n");
    EXPECT_EQ(WindowBackground(), QColor(0, 0, 0));
    EXPECT_EQ(Label1Colour(), QColor(255, 255, 255));
    // Background red, green and blue come first, then the same three for the font.
    EXPECT_EQ(Bars(), (BarValues{0, 0, 0, 255, 255, 255}));
    EXPECT_EQ(zorp->Skin(), "");
    EXPECT_EQ(played, std::vector<Sound>{Sound::StartSound});

    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(zorp->isVisible());
    // Never shown again, the splash lets its window and the window's drawing memory go.
    QCoreApplication::processEvents();
    // Hiding a widget keeps its native window, so isVisible() cannot show this. The attribute is
    // cleared and the handle becomes null once the native window is destroyed.
    EXPECT_FALSE(splash->testAttribute(Qt::WA_WState_Created));
    EXPECT_EQ(splash->windowHandle(), nullptr);

    // The board waits for the first game; yellow moves first.
    for (const char *name : {"Row1", "Row2", "Row3"}) {
        EXPECT_FALSE(Find(name)->isVisible()) << name;
    }
    for (int h = 1; h <= 12; ++h) {
        EXPECT_FALSE(Find(QString("Slider(%1)").arg(h))->isVisible()) << h;
    }
    EXPECT_EQ(zorp->State().Row()[0].cursor, CursorPicture::IconYellow);
    EXPECT_EQ(zorp->State().Hokjes(), "000000000");
    EXPECT_EQ(Find<QLabel>("Label1")->text(), "");
}

// Writes down the steps of start-up as they happen: the pieces as they are used, and the two
// windows as they are shown and hidden, and the splash's first paint.
class StartupOrderTest : public StartupTest {
protected:
    // Declared before windowSteps, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    std::vector<std::string> steps;
    const std::thread::id startUpsThread = std::this_thread::get_id();

    // Wraps the inherited pieces instead of replacing them, except for the sound output, whose
    // recorder still fills `played` itself.
    launch::StartupPieces Pieces() override {
        launch::StartupPieces pieces = StartupTest::Pieces();
        pieces.soundOutput = [this] { return std::make_unique<StepRecorder>(*this); };
        // The capture copies the inherited function before the assignment replaces it, so open()
        // calls the earlier one and not this lambda. The step is noted before the call.
        pieces.openWindowSystem = [this, open = pieces.openWindowSystem] {
            steps.push_back("window system opened");
            return open();
        };
        pieces.windowBuilt = [this, built = pieces.windowBuilt](ui::Zorp &window) {
            steps.push_back("Zorp built");
            built(window);
        };
        return pieces;
    }

private:
    class StepRecorder : public SoundRecorder {
    public:
        // The callback uses the parameter and not test_, because the base class is constructed
        // before test_ is set.
        explicit StepRecorder(StartupOrderTest &test)
            : SoundRecorder([&test](Sound sound) {
                  test.played.push_back(sound);
                  test.steps.push_back(sound == Sound::StartSound ? "start sound asked for"
                                                                  : "another sound asked for");
              }),
              test_(test) {}
        void ReportProblems() override { test_.steps.push_back("sound problems reported"); }
        void EnvironmentSettled() override { test_.steps.push_back("environment settled"); }
        // Waiting on another thread gives a different text, so the comparison of steps fails and
        // its output tells which thread it was.
        void WaitForLibrary() override {
            test_.steps.push_back(std::this_thread::get_id() == test_.startUpsThread
                                      ? "sound library waited for"
                                      : "sound library waited for on another thread");
        }

    private:
        StartupOrderTest &test_;
    };

    // Installed on the application, the filter sees events before the objects they are meant for.
    // It needs a QApplication to exist already, which main creates before the tests run.
    class WindowSteps : public QObject {
    public:
        explicit WindowSteps(std::vector<std::string> &steps) : steps_(steps) {
            qApp->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override {
            // Show events also reach child widgets and the QWindow behind a widget. Taking only
            // top-level widgets keeps one showing from being noted more than once.
            const auto *window = qobject_cast<QWidget *>(watched);
            if (window == nullptr || !window->isWindow()) {
                return false;
            }
            const std::string name = window->objectName().toStdString();
            if (name != "Form2" && name != "Zorp") {
                return false;
            }
            if (event->type() == QEvent::Show) {
                steps_.push_back(name + " shown");
            } else if (event->type() == QEvent::Hide) {
                steps_.push_back(name + " hidden");
            } else if (event->type() == QEvent::Paint && name == "Form2" && !splashPainted_) {
                // Later repaints vary in number, so only the first is a step.
                splashPainted_ = true;
                steps_.push_back("Form2 first painted");
            }
            // False lets the event go on to its window; true would swallow it and change the
            // start-up being watched.
            return false;
        }

    private:
        std::vector<std::string> &steps_;
        bool splashPainted_ = false;
    };

protected:
    WindowSteps windowSteps{steps};
};

TEST_F(StartupOrderTest, StepsComeInTheOrderAPlayerMeetsThem) {
    Start();
    // Comparing the whole list makes an extra, missing, repeated or swapped step fail, for
    // instance a second "Form2 shown".
    EXPECT_EQ(steps, (std::vector<std::string>{
                         // The sound connects once the bus probe no longer changes the
                         // environment, and before the toolkit is up.
                         "environment settled",
                         // Start-up's own thread waits, so nothing loads beside the library.
                         "sound library waited for",
                         // Asked for while it connects, before the toolkit starts.
                         "start sound asked for",
                         "window system opened",
                         // Only once a window can be opened: a start that ends for want of one
                         // says nothing else.
                         "sound problems reported",
                         // On the screen, drawn, while the main window is built behind it.
                         "Form2 shown",
                         "Form2 first painted",
                         "Zorp built",
                         "Form2 hidden",
                         "Zorp shown",
                     }));
}

TEST_F(StartupTest, StatusLineSpansTheWindowsOuterWidth) {
    Start();
    const QLabel *label1 = Find<QLabel>("Label1");
    EXPECT_EQ(label1->x(), 0);
    EXPECT_EQ(label1->width(), ui::ToPixels(7200));
}

TEST_F(StartupTest, NamesInTheSettingsDoNotChangeWhoMovesFirst) {
    // The names are swapped against the colours on purpose: Player1 is called Red, yet yellow
    // still begins and the name in the state stays "Player 1".
    WriteIni("[Zorp!]\r\nPlayer1=Red\r\nPlayer2=Yellow\r\n");
    Start();
    EXPECT_EQ(zorp->State().Row()[0].cursor, CursorPicture::IconYellow);
    EXPECT_EQ(zorp->State().Player1(), "Player 1");
}

// Both use the order of Bars(): `stored` goes into the file, `applied` is what the window should
// show after start.
struct EqualColourCase {
    BarValues stored;
    BarValues applied;
};

class EqualColourTest : public RestartableWindowTest,
                        public ::testing::WithParamInterface<EqualColourCase> {};

// When all three channels match, each font channel becomes 255 minus itself: 0, 128, 0 gives 255,
// 127, 255. Grey 128 becomes 127, barely different, and is left at that.
TEST_P(EqualColourTest, FontEqualToBackgroundIsInvertedOnce) {
    const BarValues &stored = GetParam().stored;
    // The blank line after Skin= stands inside the section, and the colour keys behind it must
    // still be read.
    WriteIni("[Zorp!]\r\nSkin=\r\n\r\nBackColorR=" + std::to_string(stored[0]) + "\r\nBackColorg=" +
             std::to_string(stored[1]) + "\r\nBackColorb=" + std::to_string(stored[2]) +
             "\r\nFontColorR=" + std::to_string(stored[3]) + "\r\nFontColorg=" +
             std::to_string(stored[4]) + "\r\nFontColorb=" + std::to_string(stored[5]) + "\r\n");
    Start();
    const BarValues &applied = GetParam().applied;
    EXPECT_EQ(Bars(), applied);
    // The second argument is where the colour starts in the six values: 0 for the background, 3
    // for the font.
    EXPECT_EQ(WindowBackground(), Rgb(applied, 0));
    EXPECT_EQ(Label1Colour(), Rgb(applied, 3));
    EXPECT_EQ(Swatch("FontSample"), Rgb(applied, 3));
}

// The last two cases differ from their background in a single channel by 1 (blue 30 and 31, red 10
// and 11). That counts as different, so they stay as stored.
INSTANTIATE_TEST_SUITE_P(
    Colours, EqualColourTest,
    ::testing::Values(EqualColourCase{{0, 0, 0, 0, 0, 0}, {0, 0, 0, 255, 255, 255}},
                      EqualColourCase{{0, 128, 0, 0, 128, 0}, {0, 128, 0, 255, 127, 255}},
                      EqualColourCase{{128, 128, 128, 128, 128, 128},
                                      {128, 128, 128, 127, 127, 127}},
                      EqualColourCase{{255, 255, 255, 255, 255, 255}, {255, 255, 255, 0, 0, 0}},
                      EqualColourCase{{10, 20, 30, 10, 20, 31}, {10, 20, 30, 10, 20, 31}},
                      EqualColourCase{{10, 20, 30, 11, 20, 30}, {10, 20, 30, 11, 20, 30}}));

// The three font channels all differ, so a swapped pair of channels would show in the swatch.
TEST_F(StartupTest, SwatchesFollowTheColoursReadAtStart) {
    WriteIni("[Zorp!]\r\nBackColorR=0\r\nBackColorg=0\r\nBackColorb=128\r\n"
             "FontColorR=200\r\nFontColorg=100\r\nFontColorb=50\r\n");
    Start();
    EXPECT_EQ(WindowBackground(), QColor(0, 0, 128));

    Action("MenuOptionsBackgroundColor")->trigger();
    ASSERT_TRUE(Find("Picture2")->isVisible());
    EXPECT_EQ(Swatch("BGSample"), QColor(0, 0, 128));
    Find<QPushButton>("Command1")->click();

    Action("MenuOptionsFontColor")->trigger();
    ASSERT_TRUE(Find("Picture3")->isVisible());
    EXPECT_EQ(Swatch("FontSample"), QColor(200, 100, 50));
}

} // namespace
} // namespace zorp::test
