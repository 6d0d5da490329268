#include "window_fixture.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zorp::test {
namespace {

const std::string kBanner = "; Zorp! v1.0\r\n";

class SettingsWindowTest : public RestartableWindowTest {
protected:
    QLineEdit *Text1() const { return Find<QLineEdit>("Text1"); }
    QLineEdit *Text2() const { return Find<QLineEdit>("Text2"); }

    // A "Game Message:" box with OK alone that names the file and the system's reason.
    void ExpectOkBoxWithReason(const BoxAnswerer::Seen &box, int errorNumber) const {
        EXPECT_EQ(box.title, "Game Message:");
        EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_TRUE(box.text.contains(QString::fromStdString(iniPath.string())))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QString::fromLocal8Bit(std::strerror(errorNumber))))
            << box.text.toStdString();
    }
};

TEST_F(SettingsWindowTest, StartPutsNamesIntoTheBoxesAndColoursIntoTheBars) {
    WriteIni(WrittenSettings("", {0, 128, 0, 255, 255, 0}, "Anna", "Ben"));
    Start();
    EXPECT_EQ(Text1()->text(), "Anna");
    EXPECT_EQ(Text2()->text(), "Ben");
    EXPECT_EQ(Bars(), (BarValues{0, 128, 0, 255, 255, 0}));
    EXPECT_EQ(WindowBackground(), QColor(0, 128, 0));
    EXPECT_EQ(Label1Colour(), QColor(255, 255, 0));
    EXPECT_EQ(zorp->Skin(), "");
    // The names are only typed, not confirmed, until a game is started.
    EXPECT_EQ(zorp->State().Player1(), "Player 1");
}

TEST_F(SettingsWindowTest, ConfirmedQuitWritesTheThirteenLinesOfTheCurrentState) {
    WriteIni(WrittenSettings("", {1, 2, 3, 4, 5, 6}, "Anna", "Ben"));
    Start();
    Text1()->setText("Carla");
    Text2()->clear();
    QTest::keyClicks(Text2(), "Dirk");
    SetBars({0, 128, 0, 255, 255, 0});

    const auto answerer = Quit({QMessageBox::Yes});
    ASSERT_TRUE(answerer->Done());
    ASSERT_EQ(answerer->seen.size(), 1u);
    EXPECT_EQ(answerer->seen[0].text, "Really Quit?");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadIni(), WrittenSettings("", {0, 128, 0, 255, 255, 0}, "Carla", "Dirk"));
}

// A configuration folder whose name is not valid text is still the folder that is read and
// written, byte for byte.
TEST_F(SettingsWindowTest, SettingsFolderNamedInAnotherEncodingIsReadAndWritten) {
    const std::filesystem::path home = configHome / "caf\xe9";
    iniPath = home / "zorp" / "zorp.ini";
    std::filesystem::create_directories(iniPath.parent_path());
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.string()));
    WriteIni(WrittenSettings("", {1, 2, 3, 4, 5, 6}, "Anna", "Ben"));
    Start();
    EXPECT_EQ(Text1()->text(), "Anna");

    const auto answerer = Quit({QMessageBox::Yes});
    ASSERT_TRUE(answerer->Done());
    ASSERT_EQ(answerer->seen.size(), 1u) << answerer->seen.back().text.toStdString();
    EXPECT_EQ(ReadIni(), WrittenSettings("", {1, 2, 3, 4, 5, 6}, "Anna", "Ben"));
}

TEST_F(SettingsWindowTest, DeclinedQuitLeavesTheFileAsStartUpLeftIt) {
    WriteIni(WrittenSettings("", {1, 2, 3, 4, 5, 6}, "Anna", "Ben"));
    Start();
    const std::string afterStart = ReadIni();
    EXPECT_EQ(afterStart, WrittenSettings("", {1, 2, 3, 4, 5, 6}, "Anna", "Ben") + kBanner);
    Text1()->setText("Carla");
    SetBars({9, 9, 9, 9, 9, 9});

    const auto answerer = Quit({QMessageBox::No});
    ASSERT_TRUE(answerer->Done());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(ReadIni(), afterStart);
    EXPECT_TRUE(zorp->isVisible());
}

TEST_F(SettingsWindowTest, BarsMovedOnAnOpenPanelWithoutDoneAreSaved) {
    Start();
    Action("MenuOptionsBackgroundColor")->trigger();
    ASSERT_TRUE(Find("Picture2")->isVisible());
    QScrollBar *red = Find<QScrollBar>("RScroll");
    red->triggerAction(QAbstractSlider::SliderPageStepAdd);
    red->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Find<QScrollBar>("Bscroll")->setValue(77);
    // The window keeps its colour until Done.
    EXPECT_EQ(WindowBackground(), QColor(0, 0, 0));

    const auto answerer = Quit({QMessageBox::Yes});
    ASSERT_TRUE(answerer->Done());
    EXPECT_EQ(ReadIni(), WrittenSettings("", {17, 0, 77, 255, 255, 255}, "", ""));
}

struct RoundTripCase {
    const char *label;
    std::string player1;
    std::string player2;
    BarValues bars;
};

class SettingsRoundTripTest : public SettingsWindowTest,
                              public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SettingsRoundTripTest, StartAfterConfirmedQuitReadsWhatWasWritten) {
    const RoundTripCase &c = GetParam();
    Start();
    Text1()->setText(QString::fromUtf8(c.player1));
    Text2()->setText(QString::fromUtf8(c.player2));
    SetBars(c.bars);
    const auto answerer = Quit({QMessageBox::Yes});
    ASSERT_TRUE(answerer->Done());
    const std::string written = WrittenSettings("", c.bars, c.player1, c.player2);
    ASSERT_EQ(ReadIni(), written);

    Restart();
    EXPECT_EQ(ReadIni(), written + kBanner);
    EXPECT_EQ(Text1()->text().toUtf8().toStdString(), c.player1);
    EXPECT_EQ(Text2()->text().toUtf8().toStdString(), c.player2);
    EXPECT_EQ(Bars(), c.bars);
    EXPECT_EQ(WindowBackground(), Rgb(c.bars, 0));
    EXPECT_EQ(Label1Colour(), Rgb(c.bars, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SettingsRoundTripTest,
    ::testing::Values(RoundTripCase{"Plain", "Anna", "Ben", {0, 128, 0, 255, 255, 0}},
                      RoundTripCase{"NonAscii",
                                    "Zo\xC3\xAB",
                                    "J\xC3\xBCrgen \xE2\x82\xAC",
                                    {255, 0, 255, 0, 0, 1}},
                      RoundTripCase{"Empty", "", "", {7, 8, 9, 10, 11, 12}},
                      RoundTripCase{"BlanksAndEquals", " a = b ", "Player2=x", {1, 1, 1, 2, 2, 2}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(SettingsWindowTest, FailedWriteIsReportedAndTheProgramStillEnds) {
    Start();
    // A non-empty folder where the file should be: no file can replace it.
    std::filesystem::remove(iniPath);
    std::filesystem::create_directory(iniPath);
    std::ofstream(iniPath / "keep") << "x";

    const auto answerer = Quit({QMessageBox::Yes, QMessageBox::Ok});
    EXPECT_TRUE(QTest::qWaitFor([&] { return answerer->Done(); }, 2000));
    ASSERT_EQ(answerer->seen.size(), 2u);
    ExpectOkBoxWithReason(answerer->seen[1], EISDIR);
    EXPECT_EQ(ended, 1);

    // Nothing is left behind in the folder: the folder in the way and nothing else.
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(iniPath.parent_path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"zorp.ini"});
    EXPECT_TRUE(std::filesystem::exists(iniPath / "keep"));
}

// A line of 100 MB before the usual lines: the settings after it are read, and the quit writes
// the thirteen lines as after any start, with no word about the file.
TEST_F(SettingsWindowTest, SettingsAfterALineOf100MegabytesAreReadAndTheQuitWritesAsUsual) {
    {
        std::ofstream file(iniPath, std::ios::binary);
        file << "Player1=";
        const std::string piece(1 << 20, 'A');
        for (int i = 0; i < 100; ++i) {
            file << piece;
        }
        file << "\r\n" << WrittenSettings("", {1, 2, 3, 4, 5, 6}, "Ann", "Bob");
    }
    Start();
    EXPECT_EQ(Text1()->text(), "Ann");
    EXPECT_EQ(Text2()->text(), "Bob");
    EXPECT_EQ(Bars(), (BarValues{1, 2, 3, 4, 5, 6}));

    // An OK box about the file, were one to come, is answered too, so the test goes on.
    const auto answerer = Quit({QMessageBox::Yes, QMessageBox::Ok});
    ASSERT_EQ(answerer->seen.size(), 1u) << answerer->seen.back().text.toStdString();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadIni(), WrittenSettings("", {1, 2, 3, 4, 5, 6}, "Ann", "Bob"));
}

// A file that this user may not read or may not write is the user's: quitting says so and
// leaves it alone. The permissions do not stop root, who is tested as a plain user by the
// end-to-end tests; see PipeAsSettingsFile.
struct ProtectedFileCase {
    const char *name;
    std::filesystem::perms perms;
    int access;         // what the permissions deny
    const char *reason; // what the box says of the file
    bool namesRead;     // whether the names were read at start-up
};

void PrintTo(const ProtectedFileCase &c, std::ostream *out) {
    *out << c.name;
}

class ProtectedSettingsFileTest : public SettingsWindowTest,
                                  public testing::WithParamInterface<ProtectedFileCase> {};

TEST_P(ProtectedSettingsFileTest, IsLeftAsItIsAtQuit) {
    const std::string old = WrittenSettings("", {1, 2, 3, 4, 5, 6}, "Anna", "Ben");
    WriteIni(old);
    std::filesystem::permissions(iniPath, GetParam().perms);
    if (access(iniPath.c_str(), GetParam().access) == 0) {
        GTEST_SKIP() << "permissions do not stop this user (root)";
    }
    Start();
    EXPECT_EQ(Text1()->text(), GetParam().namesRead ? "Anna" : "");
    Text1()->setText("Carla");

    const auto answerer = Quit({QMessageBox::Yes, QMessageBox::Ok});
    EXPECT_TRUE(QTest::qWaitFor([&] { return answerer->Done(); }, 2000));
    ASSERT_EQ(answerer->seen.size(), 2u);
    const BoxAnswerer::Seen &box = answerer->seen[1];
    ExpectOkBoxWithReason(box, EACCES);
    EXPECT_TRUE(box.text.contains(GetParam().reason)) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("left as it is")) << box.text.toStdString();
    EXPECT_EQ(ended, 1);

    std::filesystem::permissions(iniPath, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadIni(), old);
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, ProtectedSettingsFileTest,
    testing::Values(ProtectedFileCase{"Unreadable", std::filesystem::perms::none, R_OK,
                                      "could not be read", false},
                    ProtectedFileCase{"ReadOnly",
                                      std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read,
                                      W_OK, "cannot be written", true}),
    [](const testing::TestParamInfo<ProtectedFileCase> &info) { return info.param.name; });

// A named pipe at zorp.ini neither stalls start-up nor is swapped for a file at quit.
TEST_F(SettingsWindowTest, PipeAsSettingsFileStartsAndIsLeftAsItIs) {
    std::filesystem::remove(iniPath);
    ASSERT_EQ(::mkfifo(iniPath.c_str(), 0600), 0);
    Start();
    EXPECT_TRUE(zorp->isVisible());
    EXPECT_EQ(Text1()->text(), "");

    const auto answerer = Quit({QMessageBox::Yes, QMessageBox::Ok});
    EXPECT_TRUE(QTest::qWaitFor([&] { return answerer->Done(); }, 2000));
    ASSERT_EQ(answerer->seen.size(), 2u);
    EXPECT_TRUE(answerer->seen[1].text.contains("left as it is"))
        << answerer->seen[1].text.toStdString();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(std::filesystem::symlink_status(iniPath).type(), std::filesystem::file_type::fifo);
}

} // namespace
} // namespace zorp::test
