/*
 * Runs the settings store's write, banner and read functions on real files in temporary folders,
 * and compares the bytes on disk as well as the settings read back. Reads that go through ReadFrom
 * start from the marked values of Before(), so an expected result says both what the file must set
 * and what it must leave alone. Parameterised suites feed tables of lines, colours, names and
 * error reasons through one test body each. Failure cases check the error, the old content and the
 * folder's listing. The last cases measure how far memory rises while a very large file is read.
 */
#include "settings_file_test.h"
#include "platform_skip.h"
#include "store/setting_values.h"
#include "store/settings_file.h"
#include "test_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace zorp {

// Lets failures print the settings that differ.
void PrintTo(const Settings &s, std::ostream *out) {
    *out << "{skin=\"" << s.skin << "\" back=" << s.backColorR << "," << s.backColorG << ","
         << s.backColorB << " font=" << s.fontColorR << "," << s.fontColorG << "," << s.fontColorB
         << " player1=\"" << s.player1 << "\" player2=\"" << s.player2 << "\"}";
}

} // namespace zorp

namespace {

using zorp::AppendBanner;
using zorp::ReadSettings;
using zorp::Settings;
using zorp::SettingsPath;
using zorp::WriteSettings;

using zorp::test::kPathNearTheLimit;
using zorp::test::WriteBytes;

// Distinct values everywhere, so a setting that is wrongly touched shows.
Settings Before() {
    Settings s;
    s.skin = "old.zrp";
    s.backColorR = 1;
    s.backColorG = 2;
    s.backColorB = 3;
    s.fontColorR = 4;
    s.fontColorG = 5;
    s.fontColorB = 6;
    s.player1 = "Old1";
    s.player2 = "Old2";
    return s;
}

// The start value comes in by copy and goes out with the file's settings laid over it. Comparing
// the result with Before() therefore proves that a line was passed over, and comparing it with
// WorkedExample() proves that all nine settings came from the file, as the two differ in each of
// them.
Settings ReadFrom(const fs::path &path, Settings start = Before()) {
    // Whether the file could be read is asserted where it matters.
    (void)ReadSettings(path.string(), start);
    return start;
}

// The folder must bring its own trailing separator, as the name is joined on as it stands.
// TempFolder::winDir() adds a "/" for the same reason.
TEST(SettingsPath, AppendsFileNameToWinDir) {
    EXPECT_EQ(SettingsPath("C:\\WINDOWS\\"), "C:\\WINDOWS\\zorp.ini");
}

// The byte comparison pins the format on its own. Reading back alone would also pass if writer and
// reader shared the same mistake, such as a misspelt key.
TEST(WriteSettings, WorkedExampleByteForByteAndBack) {
    TempFolder folder;
    const std::error_code error = WriteSettings(folder.iniPath(), WorkedExample());
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(ReadBytes(folder.iniPath()), kWorkedExampleBytes);
    EXPECT_EQ(ReadFrom(folder.iniPath()), WorkedExample());
}

TEST(WriteSettings, StartAfterQuitReadsWrittenLinesAndOneBanner) {
    TempFolder folder;
    ASSERT_FALSE(WriteSettings(folder.iniPath(), WorkedExample()));
    // This is the state the next start leaves behind: the settings of the last quit, then one
    // banner. The banner holds no key, so reading it changes nothing.
    ASSERT_FALSE(AppendBanner(folder.iniPath()));
    EXPECT_EQ(ReadBytes(folder.iniPath()), kWorkedExampleBytes + kBanner);
    EXPECT_EQ(ReadFrom(folder.iniPath()), WorkedExample());
}

TEST(WriteSettings, ReplacesLongerFileAndDropsBanners) {
    TempFolder folder;
    // The 5000 extra bytes make the old file much longer than the new one. A write that went over
    // the old bytes without cutting the file off would leave a tail of them.
    WriteBytes(folder.iniPath(), kWorkedExampleBytes + kBanner + kBanner + std::string(5000, 'z'));
    ASSERT_FALSE(WriteSettings(folder.iniPath(), WorkedExample()));
    EXPECT_EQ(ReadBytes(folder.iniPath()), kWorkedExampleBytes);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"zorp.ini"});
}

TEST(WriteSettings, DefaultsWriteEmptyValuesAndZeros) {
    TempFolder folder;
    ASSERT_FALSE(WriteSettings(folder.iniPath(), Settings{}));
    EXPECT_EQ(ReadBytes(folder.iniPath()), "[Zorp!]\r\nSkin=\r\n\r\n"
                                           "BackColorR=0\r\nBackColorg=0\r\nBackColorb=0\r\n"
                                           "FontColorR=0\r\nFontColorg=0\r\nFontColorb=0\r\n"
                                           "\r\nPlayer1=\r\nPlayer2=\r\n\r\n");
    // The read starts from Before(), so this holds only if an empty value and a 0 count as values.
    // A reader that took "Skin=" for "not set" would return "old.zrp".
    EXPECT_EQ(ReadFrom(folder.iniPath()), Settings{});
}

// The name serves as the test's suffix in the listing, so it must be unique in its suite and made
// of letters, digits or underscores.
struct RoundTripCase {
    const char *name;
    Settings settings;
};

void PrintTo(const RoundTripCase &c, std::ostream *out) {
    *out << c.name;
}

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ReadsBackWhatWasWritten) {
    TempFolder folder;
    ASSERT_FALSE(WriteSettings(folder.iniPath(), GetParam().settings));
    // The banner goes in before reading, so the values must survive a file as it looks after a
    // start, not only one fresh from a quit.
    ASSERT_FALSE(AppendBanner(folder.iniPath()));
    EXPECT_EQ(ReadFrom(folder.iniPath()), GetParam().settings);
}

// Takes only the three texts; the colours stay 1 to 6 from Before(), so each round trip also
// carries six different numbers.
Settings With(std::string skin, std::string player1, std::string player2) {
    Settings s = Before();
    s.skin = std::move(skin);
    s.player1 = std::move(player1);
    s.player2 = std::move(player2);
    return s;
}

// In "Extremes" the channels alternate between 255 and 0, so two neighbours swapped would show.
// "KeyLikeValue" puts a key inside a value: "Skin=Player1=x" must set the skin to "Player1=x" and
// leave player 1 to its own line. The Latin-1 bytes are not valid UTF-8 and must still come back
// unchanged, so nothing may convert them on the way.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTripTest,
    testing::Values(RoundTripCase{"Extremes", Settings{"", 255, 0, 255, 0, 255, 0, "", ""}},
                    RoundTripCase{"EqualsAndBlanks", With("/skins/a=b.zrp", " = A =", "  B  ")},
                    RoundTripCase{"Utf8Bytes", With("/home/zoë/skins/forêt.zrp", "Zoë", "Jürgen")},
                    RoundTripCase{"Latin1Bytes",
                                  With("C:\\skins\\f\xf4ret.zrp", "Zo\xeb", "J\xfcrgen")},
                    RoundTripCase{"KeyLikeValue", With("Player1=x", "Skin=y", "BackColorR=7")},
                    // Every byte of a path but a line break stays, or the path names no file.
                    RoundTripCase{"PathWithControlBytes", With("/skins/a\x1b"
                                                               "b\t\x7f\xc2\x85\xe2\x80\xae.zrp",
                                                               "A", "B")}),
    [](const testing::TestParamInfo<RoundTripCase> &info) { return info.param.name; });

TEST(AppendBanner, CreatesMissingFileWithOneBanner) {
    TempFolder folder;
    ASSERT_FALSE(AppendBanner(folder.iniPath()));
    EXPECT_EQ(ReadBytes(folder.iniPath()), kBanner);
    // The first start reads only the banner; every setting keeps its value.
    EXPECT_EQ(ReadFrom(folder.iniPath()), Before());
}

TEST(AppendBanner, BannersPileUpUntilAQuitRewrites) {
    TempFolder folder;
    ASSERT_FALSE(WriteSettings(folder.iniPath(), WorkedExample()));
    for (int start = 0; start < 3; ++start)
        ASSERT_FALSE(AppendBanner(folder.iniPath()));
    EXPECT_EQ(ReadBytes(folder.iniPath()), kWorkedExampleBytes + kBanner + kBanner + kBanner);
    EXPECT_EQ(ReadFrom(folder.iniPath()), WorkedExample());

    // The write builds the file from the settings alone, so one quit removes all three banners at
    // once.
    ASSERT_FALSE(WriteSettings(folder.iniPath(), WorkedExample()));
    EXPECT_EQ(ReadBytes(folder.iniPath()), kWorkedExampleBytes);
}

// The banner starts a line of its own, so the last setting keeps its value.
TEST(AppendBanner, StartsOnANewLineAfterALastLineWithoutLineEnd) {
    struct Case {
        std::string before;
        std::string after;
    };
    // Only a last line without an end gets "\r\n" put before the banner. "\r\n", "\n" and "\r"
    // each count as an end already, so nothing is added after them and the old bytes stay as they
    // are. An empty file has no last line to finish, so the banner comes first.
    const Case cases[] = {
        {"Player2=Ben", "Player2=Ben\r\n" + kBanner},
        {"Skin=/skins/oak.zrp", "Skin=/skins/oak.zrp\r\n" + kBanner},
        {"Player2=Ben\r\n", "Player2=Ben\r\n" + kBanner},
        {"Player2=Ben\n", "Player2=Ben\n" + kBanner},
        {"Player2=Ben\r", "Player2=Ben\r" + kBanner},
        {"", kBanner},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        TempFolder folder;
        WriteBytes(folder.iniPath(), c.before);
        ASSERT_FALSE(AppendBanner(folder.iniPath()));
        EXPECT_EQ(ReadBytes(folder.iniPath()), c.after);
    }

    // The same rule seen from the reader's side: joined to the last line, the banner would make
    // player 2 "Ben; Zorp! v1.0".
    TempFolder folder;
    WriteBytes(folder.iniPath(), "Skin=/skins/oak.zrp\r\nPlayer2=Ben");
    ASSERT_FALSE(AppendBanner(folder.iniPath()));
    const Settings read = ReadFrom(folder.iniPath());
    EXPECT_EQ(read.player2, "Ben");
    EXPECT_EQ(read.skin, "/skins/oak.zrp");
}

// The content is a std::string, not a char pointer, so that a case can hold zero bytes. Expected
// is the whole Settings, which makes a change to an unrelated setting fail too.
struct ReadCase {
    const char *name;
    std::string content;
    Settings expected;
};

void PrintTo(const ReadCase &c, std::ostream *out) {
    *out << c.name;
}

class ReadSettingsTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettingsTest, SetsWhatTheFileNames) {
    TempFolder folder;
    WriteBytes(folder.iniPath(), GetParam().content);
    EXPECT_EQ(ReadFrom(folder.iniPath()), GetParam().expected);
}

// Applies the change to a copy of Before(), so a case spells out only the settings its file should
// touch and the rest are expected to stay.
template <typename Change> Settings BeforeWith(Change change) {
    Settings s = Before();
    change(s);
    return s;
}

// What the line-end cases read: two names and nothing else.
Settings AnnaAndBen() {
    return BeforeWith([](Settings &s) {
        s.player1 = "Anna";
        s.player2 = "Ben";
    });
}

// These cases fix the line grammar. A key counts only at the very start of a line and directly
// before "=", in upper or lower case; the value is everything after that first "=", blanks
// included, so "Skin==x=" gives "=x=". CR LF, a lone LF and a lone CR each end a line, so "\r\r\n"
// is two ends with an empty line between. The explicit length 13 in "NulBytesKept" is 8 for
// "Player1=", 3 for the value and 2 for the line end; without it the string would stop at the zero
// byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadSettingsTest,
    testing::Values(
        ReadCase{"UpperCaseKey", "SKIN=C:\\Oak.zrp\r\n",
                 BeforeWith([](Settings &s) { s.skin = "C:\\Oak.zrp"; })},
        ReadCase{"MixedCaseKey", "Skin=C:\\Oak.zrp\r\n",
                 BeforeWith([](Settings &s) { s.skin = "C:\\Oak.zrp"; })},
        ReadCase{"LowerCaseKey", "skin=C:\\Oak.zrp\r\n",
                 BeforeWith([](Settings &s) { s.skin = "C:\\Oak.zrp"; })},
        ReadCase{"ColourKeysInAnyCase",
                 "backcolorr=10\r\nBACKCOLORG=20\r\nBackColorB=30\r\n"
                 "FONTCOLORR=40\r\nfontcolorg=50\r\nFontColorB=60\r\n",
                 Settings{"old.zrp", 10, 20, 30, 40, 50, 60, "Old1", "Old2"}},
        ReadCase{"PlayerKeysInAnyCase", "PLAYER1=Anna\r\nplayer2=BEN\r\n",
                 BeforeWith([](Settings &s) {
                     // Case is ignored in the key only; the value "BEN" keeps its capitals.
                     s.player1 = "Anna";
                     s.player2 = "BEN";
                 })},
        ReadCase{"BlankBeforeKey", " Skin=x\r\n\tPlayer1=y\r\n BackColorR=9\r\n", Before()},
        ReadCase{"BlankBeforeEquals", "Skin =x\r\nPlayer1 =y\r\nBackColorR =9\r\n", Before()},
        ReadCase{"KeyNameAlone", "Skin\r\nPlayer1\r\nBackColorR\r\n", Before()},
        ReadCase{"EmptySkin", "Skin=\r\n", BeforeWith([](Settings &s) { s.skin = ""; })},
        ReadCase{"EmptyPlayer1", "Player1=\r\n", BeforeWith([](Settings &s) { s.player1 = ""; })},
        ReadCase{"EqualsAndBlanksBelongToValue", "Player1= A = B \r\nSkin==x=\r\n",
                 BeforeWith([](Settings &s) {
                     s.player1 = " A = B ";
                     s.skin = "=x=";
                 })},
        ReadCase{"LastOccurrenceWins",
                 "Player1=Anna\r\nBackColorR=10\r\nPlayer1=Ben\r\nbackcolorr=20\r\n",
                 BeforeWith([](Settings &s) {
                     // Lines are applied in order, so a later one replaces an earlier one.
                     // "backcolorr" is the same key as "BackColorR", and its 20 replaces the 10.
                     s.player1 = "Ben";
                     s.backColorR = 20;
                 })},
        ReadCase{"LfOnly",
                 "[Zorp!]\nSkin=C:\\skins\\oak.zrp\n\nBackColorR=0\nBackColorg=128\n"
                 "BackColorb=0\nFontColorR=255\nFontColorg=255\nFontColorb=0\n\n"
                 "Player1=Anna\nPlayer2=Ben\n\n; Zorp! v1.0\n",
                 WorkedExample()},
        ReadCase{"NoFinalLineEnd", "Player1=Anna\r\nPlayer2=Ben", AnnaAndBen()},
        ReadCase{"CrBeforeCrLfIsTwoLineEnds", "Player1=Anna\r\r\nPlayer2=Ben\r\n", AnnaAndBen()},
        ReadCase{"CrAtEndOfFileIsLineEnd", "Player1=Anna\r",
                 BeforeWith([](Settings &s) { s.player1 = "Anna"; })},
        ReadCase{"LoneCrIsLineEnd", "Player1=Anna\rPlayer2=Ben\r\n", AnnaAndBen()},
        ReadCase{"CrOnly",
                 "[Zorp!]\rSkin=C:\\skins\\oak.zrp\r\rBackColorR=0\rBackColorg=128\r"
                 "BackColorb=0\rFontColorR=255\rFontColorg=255\rFontColorb=0\r\r"
                 "Player1=Anna\rPlayer2=Ben\r\r; Zorp! v1.0\r\n",
                 WorkedExample()},
        ReadCase{"LfCrIsTwoLineEnds", "Player1=Anna\n\rPlayer2=Ben", AnnaAndBen()},
        ReadCase{"NulBytesKept", std::string("Player1=A\0B\r\n", 13),
                 BeforeWith([](Settings &s) { s.player1 = std::string("A\0B", 3); })},
        ReadCase{"HeaderBannerAndOtherLinesPassedOver",
                 "[Zorp!]\r\n; Zorp! v1.0\r\n[Other]\r\nSkinny=1\r\nPlayer=3\r\nPlayer3=x\r\n",
                 Before()},
        ReadCase{"EmptyFile", "", Before()}),
    [](const testing::TestParamInfo<ReadCase> &info) { return info.param.name; });

// The six colour keys, each with the setting it feeds.
struct ColourKey {
    const char *key;
    // A pointer to member lets one loop set the expected value for whichever colour the key names,
    // through expected.*key.value.
    int Settings::*value;
};

// The keys carry their "=" and the spelling the writer uses, with a capital R but a small g and b.
const ColourKey kColourKeys[] = {
    {"BackColorR=", &Settings::backColorR}, {"BackColorg=", &Settings::backColorG},
    {"BackColorb=", &Settings::backColorB}, {"FontColorR=", &Settings::fontColorR},
    {"FontColorg=", &Settings::fontColorG}, {"FontColorb=", &Settings::fontColorB},
};

class BadColourTest : public testing::TestWithParam<std::string> {};

// A bad colour is neither clamped nor set to 0: after "BackColorR=256" the value is still the 1
// from Before(). The Player1 line behind it shows that reading goes on after the bad line.
TEST_P(BadColourTest, LineIsPassedOverForEveryColourKey) {
    TempFolder folder;
    for (const ColourKey &key : kColourKeys) {
        WriteBytes(folder.iniPath(), std::string(key.key) + GetParam() + "\r\nPlayer1=Anna\r\n");
        Settings expected = Before();
        expected.player1 = "Anna";
        EXPECT_EQ(ReadFrom(folder.iniPath()), expected) << key.key;
    }
}

// The whole value must be decimal digits with a result from 0 to 255. "12abc" guards against
// taking just the leading number, and the row of nines is too large for 64 bits, so an overflow
// must not wrap into range. The last value is a digit and a zero byte, which C string parsing
// would take as a plain 1. The empty value is refused here, although it is accepted for the skin
// and the names.
INSTANTIATE_TEST_SUITE_P(Values, BadColourTest,
                         testing::Values("abc", "-1", "256", "1000", "12abc", "", " 12", "12 ",
                                         "+5", "0x10", "1e2", "12.0", "99999999999999999999",
                                         std::string("1\0", 2)));

struct GoodColour {
    std::string text;
    int value;
};

void PrintTo(const GoodColour &c, std::ostream *out) {
    *out << '"' << c.text << '"';
}

class GoodColourTest : public testing::TestWithParam<GoodColour> {};

TEST_P(GoodColourTest, SetsEveryColourKey) {
    TempFolder folder;
    for (const ColourKey &key : kColourKeys) {
        WriteBytes(folder.iniPath(), std::string(key.key) + GetParam().text + "\r\n");
        Settings expected = Before();
        expected.*key.value = GetParam().value;
        EXPECT_EQ(ReadFrom(folder.iniPath()), expected) << key.key;
    }
}

// The limit is on the number, not on its length, so leading zeros may go on for longer than any
// fixed digit count.
INSTANTIATE_TEST_SUITE_P(Values, GoodColourTest,
                         testing::Values(GoodColour{"0", 0}, GoodColour{"9", 9},
                                         GoodColour{"128", 128}, GoodColour{"255", 255},
                                         GoodColour{"007", 7},
                                         GoodColour{"000000000000000000000255", 255}));

TEST(ReadSettings, MissingOrUnreadableFileChangesNothing) {
    TempFolder folder;
    // Nothing has been written yet, so the path names no file at this point.
    EXPECT_EQ(ReadFrom(folder.iniPath()), Before());
    // A folder where the file should be opens but yields no line.
    fs::create_directory(folder.iniPath());
    EXPECT_EQ(ReadFrom(folder.iniPath()), Before());
}

TEST(ReadSettings, SurvivesBinaryAndHugeLinesAndReadsOn) {
    TempFolder folder;
    // The seed is fixed, so the garbage is the same on each run and a failure can be repeated.
    std::mt19937 random(42);
    std::string garbage(1 << 16, '\0');
    for (char &c : garbage)
        c = static_cast<char>(random());
    // 8 MiB is 1024 times what is taken of a line. The key's 5 bytes count towards the 8192, which
    // leaves 8187 for the value.
    const std::string hugeSkin(8 << 20, 'k');
    // The "\n" after the garbage ends whatever line it stopped in, so that "Skin=" stands at the
    // start of its own line. The same goes for the "\n" between the zero bytes and "Player1=".
    WriteBytes(folder.iniPath(), garbage + "\nSkin=" + hugeSkin + "\r\n" +
                                     std::string(1 << 20, '\0') + "\nPlayer1=Anna\r\n");
    Settings read = Before();
    EXPECT_FALSE(ReadSettings(folder.iniPath(), read));
    // Only the first 8 KiB of a line are taken; the rest of it is passed over.
    EXPECT_EQ(read.skin, std::string(8192 - 5, 'k'));
    EXPECT_EQ(read.player1, "Anna");
}

// The old file is the evidence that a failed write did no harm.
void ExpectWriteFails(const TempFolder &folder, const std::string &iniPath,
                      const std::vector<std::string> &namesBefore) {
    const std::error_code error = WriteSettings(iniPath, WorkedExample());
    EXPECT_TRUE(error);
    EXPECT_FALSE(error.message().empty());
    // No temporary file left behind.
    std::vector<std::string> names = folder.names();
    std::vector<std::string> expected = namesBefore;
    // A folder is listed in no fixed order, so both lists are sorted before they are compared.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(WriteSettings, FolderThatIsAFileFailsWithReason) {
    TempFolder folder;
    WriteBytes(folder.path() / "notafolder", "old");
    // The path runs through a regular file, so zorp.ini can be neither created nor opened there.
    // Appending the banner must fail for the same reason.
    const std::string iniPath = SettingsPath((folder.path() / "notafolder").string() + "/");
    ExpectWriteFails(folder, iniPath, {"notafolder"});
    EXPECT_EQ(ReadBytes(folder.path() / "notafolder"), "old");
    EXPECT_TRUE(AppendBanner(iniPath));
}

TEST(WriteSettings, FailedRenameLeavesTargetAndNoTemporary) {
    TempFolder folder;
    // A non-empty folder in place of zorp.ini cannot be replaced by a file.
    fs::create_directory(folder.iniPath());
    // This file is what makes the folder non-empty, and its content shows afterwards that the
    // failed write touched nothing inside.
    WriteBytes(fs::path(folder.iniPath()) / "keep", "old");
    ExpectWriteFails(folder, folder.iniPath(), {"zorp.ini"});
    EXPECT_EQ(ReadBytes(fs::path(folder.iniPath()) / "keep"), "old");
}

// The mark alone keeps the file, also where opening it would be allowed (Wine run as root).
TEST(WriteSettings, OnWindowsReadOnlyMarkKeepsTheFile) {
    ZORP_WINDOWS_ONLY("only Windows has the read-only mark; see ReadOnlyFolderAtStartAndAtQuit");
    TempFolder folder;
    const std::string old = kWorkedExampleBytes;
    WriteBytes(folder.iniPath(), old);
    // On Windows, taking away the write permissions sets the file's read-only mark.
    fs::permissions(folder.iniPath(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    // Default settings are written, not the worked example, since their bytes differ from the old
    // ones. If the write got through, the comparison below would show it.
    const std::error_code error = WriteSettings(folder.iniPath(), Settings{});
    EXPECT_TRUE(error);
    EXPECT_FALSE(error.message().empty());
    EXPECT_EQ(ReadBytes(folder.iniPath()), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"zorp.ini"});
}

TEST(WriteSettings, ReadOnlyFolderAtStartAndAtQuit) {
    TempFolder folder;
    const std::string old = kWorkedExampleBytes;
    WriteBytes(folder.iniPath(), old);
    // Both modes are needed. On POSIX, creating or renaming a file asks the folder's permission,
    // so 0555 on the folder is what stops a replacement, while 0444 on the file is what stops the
    // banner from being appended. Reading stays allowed by both.
    fs::permissions(folder.path(), fs::perms(0555));
    fs::permissions(folder.iniPath(), fs::perms(0444));
    // Some users, such as root, are not held back by permission bits. For them the writes below
    // would succeed, so the case is skipped.
    if (const auto ignored = zorp::test::ReadOnlyIgnored(folder.path(), folder.iniPath()))
        GTEST_SKIP() << *ignored;

    // Start-up goes on with what it can read.
    EXPECT_TRUE(AppendBanner(folder.iniPath()));
    EXPECT_EQ(ReadFrom(folder.iniPath()), WorkedExample());

    const std::error_code error = WriteSettings(folder.iniPath(), Settings{});
    EXPECT_TRUE(error);
    EXPECT_FALSE(error.message().empty());
    EXPECT_EQ(ReadBytes(folder.iniPath()), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"zorp.ini"});
}

} // namespace

namespace {

// Whatever a name box or an edited file let through, the file keeps its 13 lines.
TEST(WriteSettings, LineBreaksInValuesAreDropped) {
    TempFolder folder;
    Settings s = WorkedExample();
    // Written as it stands, the part after the break would become a Player1 line of its own. Only
    // the break bytes are dropped and the text around them is joined, so it stays part of the
    // skin's value.
    s.skin = "C:\\skins\\oak.zrp\r\nPlayer1=Mallory";
    s.player1 = "An\rna\nPlayer2=Eve";
    ASSERT_FALSE(WriteSettings(folder.iniPath(), s));
    std::string expected = kWorkedExampleBytes;
    // The lengths 7 and 4 are those of "oak.zrp" and "Anna", the parts of the worked example that
    // the new values replace.
    expected.replace(expected.find("oak.zrp"), 7, "oak.zrpPlayer1=Mallory");
    expected.replace(expected.find("Anna"), 4, "AnnaPlayer2=Eve");
    EXPECT_EQ(ReadBytes(folder.iniPath()), expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 13);
    const Settings read = ReadFrom(folder.iniPath());
    EXPECT_EQ(read.player1, "AnnaPlayer2=Eve");
    // The "Player2=Eve" inside player 1's name must not reach player 2.
    EXPECT_EQ(read.player2, "Ben");
    EXPECT_EQ(read.skin, "C:\\skins\\oak.zrpPlayer1=Mallory");
}

// What FitsOnOneLine takes is read back whole; one byte more is not.
TEST(FitsOnOneLine, TakesWhatTheReaderReadsBackWhole) {
    // The limit covers the whole line without its end, so the key's 5 characters are taken off to
    // get the longest skin.
    const std::string longest(zorp::kLongestSettingLine - std::string("Skin=").size(), 'a');
    EXPECT_TRUE(zorp::FitsOnOneLine("Skin=", longest));
    EXPECT_FALSE(zorp::FitsOnOneLine("Skin=", longest + "a"));
    EXPECT_FALSE(zorp::FitsOnOneLine("Skin=", "/x/a\nb.zrp"));
    EXPECT_FALSE(zorp::FitsOnOneLine("Skin=", "/x/a\rb.zrp"));
    // Other control bytes are allowed, as only a line break would split the line.
    EXPECT_TRUE(zorp::FitsOnOneLine("Skin=", "/x/a\x1b\t\x7f.zrp"));
    for (const std::string &skin : {longest, longest + "a"}) {
        TempFolder folder;
        ASSERT_FALSE(WriteSettings(folder.iniPath(), With(skin, "A", "B")));
        // Compares two truths: the skin comes back equal exactly when it is the longest that fits.
        // Writing the longer one still succeeds; its last byte is lost at reading, which is why a
        // caller needs FitsOnOneLine to know beforehand.
        EXPECT_EQ(ReadFrom(folder.iniPath()).skin == skin, skin == longest) << skin.size();
    }
}

// Stored is the name held in the settings, written is what must stand in the file after
// "Player1=".
struct NameCase {
    const char *name;
    std::string stored;
    std::string written;
};

void PrintTo(const NameCase &c, std::ostream *out) {
    *out << c.name;
}

class WrittenNameTest : public testing::TestWithParam<NameCase> {};

// A name from an edited file is written back without what a name box never takes.
TEST_P(WrittenNameTest, HoldsNoControlCharacters) {
    TempFolder folder;
    Settings s = WorkedExample();
    s.player1 = GetParam().stored;
    ASSERT_FALSE(WriteSettings(folder.iniPath(), s));
    std::string expected = kWorkedExampleBytes;
    expected.replace(expected.find("Anna"), 4, GetParam().written);
    EXPECT_EQ(ReadBytes(folder.iniPath()), expected);
}

// What is dropped depends on whether the name as a whole is valid UTF-8. If it is, C0, DEL, C1 and
// the bidi controls go as whole sequences; if not, single bytes from 0x80 up may be letters or
// signs and stay. In the last case the final lone 0xE2 makes the name invalid, so the three bytes
// before the DEL survive. Some literals are split because a hex escape swallows following hex
// digits: "\x1fB" would be one escape. The 6 in "C0" counts its bytes, zero byte included.
INSTANTIATE_TEST_SUITE_P(
    Names, WrittenNameTest,
    testing::Values(
        NameCase{"C0",
                 std::string("A\0\t\x1b\x1f"
                             "B",
                             6),
                 "AB"},
        NameCase{"Delete", "Be\x7fn", "Ben"},
        NameCase{"DeleteInWindows1252", "Be\x7fn \xe9\xff", "Ben \xe9\xff"},
        // U+0085 and U+009F in UTF-8; in Windows-1252 the same bytes are "…" and "Ÿ".
        NameCase{"C1InUtf8",
                 "A\xc2\x85"
                 "B\xc2\x9f"
                 "C\xc2\xa0"
                 "D",
                 "AB"
                 "C\xc2\xa0"
                 "D"},
        NameCase{"Windows1252Signs",
                 "A\x85"
                 "B\x9f",
                 "A\x85"
                 "B\x9f"},
        // U+202A..U+202E and U+2066..U+2069; U+2029 and U+206A are no overrides.
        NameCase{"BidiOverrides",
                 "\xe2\x80\xaa"
                 "a\xe2\x80\xab"
                 "b\xe2\x80\xac"
                 "c\xe2\x80\xad"
                 "d\xe2\x80\xae"
                 "e",
                 "abcde"},
        NameCase{"BidiIsolates",
                 "\xe2\x81\xa6"
                 "a\xe2\x81\xa7"
                 "b\xe2\x81\xa8"
                 "c\xe2\x81\xa9"
                 "d",
                 "abcd"},
        NameCase{"NeighboursKept",
                 "\xe2\x80\xa9"
                 "a\xe2\x81\xaa"
                 "b\xe2\x80\x8f",
                 "\xe2\x80\xa9"
                 "a\xe2\x81\xaa"
                 "b\xe2\x80\x8f"},
        // Not UTF-8 as a whole (a cut sequence), so read as Windows-1252: only C0 and DEL go.
        NameCase{"OverrideBytesInWindows1252", "\xe2\x80\xae\x7f\xe2", "\xe2\x80\xae\xe2"}),
    [](const testing::TestParamInfo<NameCase> &info) { return info.param.name; });

// Near the system's longest path the temporary name would pass it.
TEST(WriteSettings, PathNearTheSystemsLimitStillSaves) {
    TempFolder folder;
    fs::path winDir = folder.path();
    // "/zorp.ini" is 9 characters, so the folder's path must be that much shorter than the whole.
    const std::size_t wanted = kPathNearTheLimit - std::string("/zorp.ini").size();
    while (winDir.string().size() < wanted) {
        // The 1 is the separator that the next part brings along. With 250 characters missing, the
        // first round adds 200 and a separator, which leaves 49, and the second adds 48 and a
        // separator, which lands exactly. Parts stay at 200 or fewer because file systems commonly
        // limit one name to 255.
        const std::size_t room = wanted - winDir.string().size() - 1;
        winDir /= std::string(std::min<std::size_t>(room, 200), 'd');
    }
    fs::create_directories(winDir);
    const std::string iniPath = SettingsPath(winDir.string() + "/");
    // Checks the construction itself: a shorter path would pass the test without coming near the
    // limit.
    ASSERT_EQ(iniPath.size(), kPathNearTheLimit);

    // With the banner in place first, the write must replace an existing file and not merely
    // create one.
    ASSERT_FALSE(AppendBanner(iniPath));
    const std::error_code error = WriteSettings(iniPath, WorkedExample());
    ASSERT_FALSE(error) << error.message();
    ASSERT_FALSE(AppendBanner(iniPath));
    EXPECT_EQ(ReadBytes(iniPath), kWorkedExampleBytes + kBanner);
    Settings read;
    EXPECT_FALSE(ReadSettings(iniPath, read));
    EXPECT_EQ(read, WorkedExample());
    // Counts the entries of the innermost folder. Exactly one means that only zorp.ini is there
    // and no temporary stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(winDir), fs::directory_iterator()), 1);
}

// A file that is there but cannot be read is told apart from one that is not there.
TEST(ReadSettings, UnreadableFileIsToldApartFromAMissingOne) {
    TempFolder folder;
    Settings settings;
    std::error_code error = ReadSettings(folder.iniPath(), settings);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(zorp::IsUnreadableFile(error));
    // Here the folder is missing as well, which must count as "not there" in the same way. The
    // default error code on the next line, meaning success, must not count as unreadable either.
    error = ReadSettings((folder.path() / "none" / "zorp.ini").string(), settings);
    EXPECT_FALSE(zorp::IsUnreadableFile(error));
    EXPECT_FALSE(zorp::IsUnreadableFile(std::error_code()));

    WriteBytes(folder.iniPath(), kWorkedExampleBytes);
    EXPECT_FALSE(ReadSettings(folder.iniPath(), settings));
    fs::permissions(folder.iniPath(), fs::perms::none);
    // Asks the system whether the file can still be read, since removing the permissions has no
    // effect for some users and the read below would then succeed.
    if (access(folder.iniPath().c_str(), R_OK) == 0)
        GTEST_SKIP() << "permissions do not stop this user (root, or Windows, where files have "
                        "no read permission)";
    error = ReadSettings(folder.iniPath(), settings);
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_TRUE(zorp::IsUnreadableFile(error));
}

struct RefusalCase {
    const char *name;
    std::errc reason;
    bool refused;
};

void PrintTo(const RefusalCase &c, std::ostream *out) {
    *out << c.name;
}

class RefusedChangeTest : public testing::TestWithParam<RefusalCase> {};

// The reason comes as the store gives a failed call's, in the generic category.
TEST_P(RefusedChangeTest, OwnerOrSystemRefusalIsToldApartFromChance) {
    const std::error_code error = std::make_error_code(GetParam().reason);
    EXPECT_EQ(zorp::IsRefusedChange(error), GetParam().refused) << error.message();
}

// The three refusals last until someone changes the file, folder or mount, while a full disk or a
// device error may be gone by the next try. SettingsKeeper depends on this split: after a refused
// banner on a file that was read it keeps the file and reports SettingsUnwritable, but after a
// full disk it writes as usual.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedChangeTest,
    testing::Values(RefusalCase{"FileMode", std::errc::permission_denied, true},
                    RefusalCase{"ImmutableFile", std::errc::operation_not_permitted, true},
                    RefusalCase{"ReadOnlyMount", std::errc::read_only_file_system, true},
                    RefusalCase{"DiskFull", std::errc::no_space_on_device, false},
                    RefusalCase{"DeviceError", std::errc::io_error, false}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });

TEST(RefusedChange, NoFailureIsNoRefusal) {
    EXPECT_FALSE(zorp::IsRefusedChange(std::error_code()));
}

// The peak of memory the process holds from here on, measured from what it holds now.
class PeakMemory {
public:
    // Resets the peak and takes the level at that moment as the start. Create it directly before
    // the call to be measured, since memory taken between the two would count as well.
    PeakMemory() : start_(zorp::test::ResetPeakMemoryKiB()) {}
    // How far the peak rose above the start, in KiB.
    long long Rise() const { return zorp::test::PeakMemoryKiBSinceReset() - start_; }

private:
    long long start_;
};

// A line of 100 MB, read in pieces: its first 8 KiB count, the rest is passed over, and every
// setting after it is read, in memory that hardly grows.
TEST(ReadSettings, LineOf100MegabytesIsPassedOverAndTheSettingsAfterItAreRead) {
    TempFolder folder;
    {
        // The block closes the file, which flushes it, and frees the 1 MiB piece before the
        // measuring starts.
        std::ofstream file(folder.iniPath(), std::ios::binary);
        file << "[Zorp!]\r\nPlayer1=";
        const std::string piece(1 << 20, 'A');
        for (int i = 0; i < 100; ++i)
            file << piece;
        // The line end closes the long line, whose first 8 KiB have set player 1 to a row of A's.
        // The "Player1=Anna" that follows replaces it, so the result can equal the worked example
        // only if reading went on past the 100 MiB.
        file << "\r\n" << kWorkedExampleBytes << kBanner;
    }
    Settings read = Before();
    const PeakMemory peak;
    const std::error_code error = ReadSettings(folder.iniPath(), read);
    const long long rise = peak.Rise();
    EXPECT_FALSE(error) << error.message();
    EXPECT_FALSE(zorp::IsUnreadableFile(error));
    EXPECT_EQ(read, WorkedExample());
    // 4096 KiB is a small part of the 100 MiB line, so a reader that held the whole line would
    // fail by far.
    EXPECT_LT(rise, 4 * 1024) << "KiB";
}

// 4 GiB in one line (sparse, all zero bytes): read up to the bound, never whole, and what was
// read before it counts.
TEST(ReadSettings, FileThatGoesOnPastTheBoundCountsWhatWasRead) {
    TempFolder folder;
    WriteBytes(folder.iniPath(), kWorkedExampleBytes);
    // Growing the file fills it with zero bytes, which on most file systems take no disk space.
    // The worked example ends in a line end, so the zeros form a line of their own and spoil no
    // setting. The 4 is widened first because 4 << 30 does not fit in an int.
    fs::resize_file(folder.iniPath(), std::uintmax_t(4) << 30);
    Settings read = Before();
    const PeakMemory peak;
    const std::error_code error = ReadSettings(folder.iniPath(), read);
    const long long rise = peak.Rise();
    // Stopping at the bound is not an error: the caller gets success and the settings found up to
    // there.
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(read, WorkedExample());
    EXPECT_LT(rise, 4 * 1024) << "KiB";
}

} // namespace
