#include "window_fixture.h"

#include "ui/twips.h"

#include <QLabel>
#include <string>
#include <vector>

namespace zorp::test {
namespace {

class StartupTest : public StagedWindowTest {};

// What the window looked like each time it asked for a sound.
struct SoundSeen {
    Sound sound;
    bool splashVisible;
    bool zorpVisible;
};

TEST_F(StartupTest, FirstStartWithoutSettingsFileGivesBlackWindowAndWhiteStatusLine) {
    ASSERT_FALSE(std::filesystem::exists(iniPath));
    Create();
    std::vector<SoundSeen> sounds;
    QObject::connect(zorp.get(), &ui::Zorp::SoundRequested, [&](Sound sound) {
        sounds.push_back({sound, splash->isVisible(), zorp->isVisible()});
    });
    RunStartup();

    EXPECT_EQ(ReadIni(), "; Zorp! v1.0\r\n");
    EXPECT_EQ(WindowBackground(), QColor(0, 0, 0));
    EXPECT_EQ(Label1Colour(), QColor(255, 255, 255));
    EXPECT_EQ(Bars(), (BarValues{0, 0, 0, 255, 255, 255}));
    EXPECT_EQ(zorp->Skin(), "");

    // The start sound comes before the splash window is even shown.
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front().sound, Sound::StartSound);
    EXPECT_FALSE(sounds.front().splashVisible);
    EXPECT_FALSE(sounds.front().zorpVisible);
    EXPECT_EQ(sounds.size(), 1u);

    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(zorp->isVisible());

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

TEST_F(StartupTest, StatusLineSpansTheWindowsOuterWidth) {
    Start();
    const QLabel *label1 = Find<QLabel>("Label1");
    EXPECT_EQ(label1->x(), 0);
    EXPECT_EQ(label1->width(), ui::ToPixels(7200));
}

TEST_F(StartupTest, NamesInTheSettingsDoNotChangeWhoMovesFirst) {
    WriteIni("[Zorp!]\r\nPlayer1=Red\r\nPlayer2=Yellow\r\n");
    Start();
    EXPECT_EQ(zorp->State().Row()[0].cursor, CursorPicture::IconYellow);
    EXPECT_EQ(zorp->State().Player1(), "Player 1");
}

struct EqualColourCase {
    BarValues stored;
    BarValues applied;
};

class EqualColourTest : public StagedWindowTest,
                        public ::testing::WithParamInterface<EqualColourCase> {};

TEST_P(EqualColourTest, FontEqualToBackgroundIsInvertedOnce) {
    const BarValues &stored = GetParam().stored;
    WriteIni("[Zorp!]\r\nSkin=\r\n\r\nBackColorR=" + std::to_string(stored[0]) + "\r\nBackColorg=" +
             std::to_string(stored[1]) + "\r\nBackColorb=" + std::to_string(stored[2]) +
             "\r\nFontColorR=" + std::to_string(stored[3]) + "\r\nFontColorg=" +
             std::to_string(stored[4]) + "\r\nFontColorb=" + std::to_string(stored[5]) + "\r\n");
    Start();
    const BarValues &applied = GetParam().applied;
    EXPECT_EQ(Bars(), applied);
    EXPECT_EQ(WindowBackground(), Rgb(applied, 0));
    EXPECT_EQ(Label1Colour(), Rgb(applied, 3));
    EXPECT_EQ(Swatch("FontSample"), Rgb(applied, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Colours, EqualColourTest,
    ::testing::Values(EqualColourCase{{0, 0, 0, 0, 0, 0}, {0, 0, 0, 255, 255, 255}},
                      EqualColourCase{{0, 128, 0, 0, 128, 0}, {0, 128, 0, 255, 127, 255}},
                      EqualColourCase{{128, 128, 128, 128, 128, 128},
                                      {128, 128, 128, 127, 127, 127}},
                      EqualColourCase{{255, 255, 255, 255, 255, 255}, {255, 255, 255, 0, 0, 0}},
                      EqualColourCase{{10, 20, 30, 10, 20, 31}, {10, 20, 30, 10, 20, 31}},
                      EqualColourCase{{10, 20, 30, 11, 20, 30}, {10, 20, 30, 11, 20, 30}}));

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
