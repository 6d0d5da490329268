// What the name boxes take from typing, pasting and zorp.ini, and what they give back to it.
#include "window_fixture.h"

#include "ui/text/graphemes.h"

#include <QClipboard>
#include <string>

namespace zorp::test {
namespace {

const std::string kBanner = "; Zorp! v1.0\r\n";
// The bars every expected file here is built with. PastedControlsTest also compares them after a
// restart, so a pasted colour line that reached the file as a line of its own could not pass
// unnoticed.
const BarValues kBars = {0, 128, 0, 255, 255, 0};

// Expected files are compared as bytes, so text taken from a box or a case has to be encoded
// before it goes into WrittenSettings.
std::string Utf8(const QString &text) {
    return text.toUtf8().toStdString();
}

// Most tests run the same round: write the settings, start the window, change a box, quit, and
// compare the whole file rather than just the name. That way damage to a neighbouring setting
// fails the test as well.
class NameBoxTest : public RestartableWindowTest {
protected:
    QLineEdit *Text1() const { return Find<QLineEdit>("Text1"); }

    // The names are raw file bytes and need not be valid UTF-8. The file has to be written before
    // Start, which is when the window reads it.
    void StartWithNames(const std::string &player1, const std::string &player2) {
        WriteIni(WrittenSettings("", kBars, player1, player2));
        Start();
    }

    // Pasted from the clipboard, as Ctrl+V or the box's menu does.
    static void Paste(QLineEdit *box, const QString &text) {
        // The paste lands at the cursor and replaces any selection, so a test that cares about the
        // position sets it first. After setText the cursor is at the end, and the paste appends.
        QApplication::clipboard()->setText(text);
        box->paste();
    }

    // Quits with Yes and returns what the file then holds.
    std::string QuitAndRead() {
        // The file is read only after the quit has gone through: Done shows that the question was
        // asked and answered, and ended shows that the window closed exactly once. The window is
        // gone afterwards, so a test that goes on must call Restart.
        const auto answerer = Quit({QMessageBox::Yes});
        EXPECT_TRUE(answerer->Done());
        EXPECT_EQ(ended, 1);
        return ReadIni();
    }
};

// The kept text is expected three times: in the box after the paste, as the name in the file, and
// in the box after a restart.
struct ControlCase {
    const char *label;
    QString pasted;
    QString kept;
};

class PastedControlsTest : public NameBoxTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(PastedControlsTest, AreDroppedSoTheFileKeepsItsThirteenLines) {
    const ControlCase &c = GetParam();
    StartWithNames("", "");
    Paste(Text1(), c.pasted);
    EXPECT_EQ(Text1()->text(), c.kept);
    // An ASSERT, because the restart below reads this very file and its results would mean nothing
    // if the file were already wrong.
    ASSERT_EQ(QuitAndRead(), WrittenSettings("", kBars, Utf8(c.kept), ""));

    Restart();
    EXPECT_EQ(Text1()->text(), c.kept);
    EXPECT_EQ(Bars(), kBars);
    EXPECT_EQ(zorp->Skin(), "");
}

// Dropped characters leave no space behind: "A\r\nSkin=/x/a.zrp" becomes "ASkin=/x/a.zrp", which
// stays part of the name instead of starting a setting. The NUL is added as a QChar because a
// plain literal would end there, and "C" stands apart because a hex escape swallows any hex digit
// that follows it.
INSTANTIATE_TEST_SUITE_P(
    Names, PastedControlsTest,
    ::testing::Values(ControlCase{"LineFeed", "A\nBackColorR=255", "ABackColorR=255"},
                      ControlCase{"CrLf", "A\r\nSkin=/x/a.zrp", "ASkin=/x/a.zrp"},
                      ControlCase{"LoneCr", "A\rBackColorg=9", "ABackColorg=9"},
                      ControlCase{"NulTabEscapeAndDelete",
                                  QString("A") + QChar(0) + "\tB\x1b\x7f" + "C", "ABC"},
                      ControlCase{"NextLine", QString("A") + QChar(0x85) + "B", "AB"},
                      ControlCase{"LastC1", QString("A") + QChar(0x9F) + "B", "AB"},
                      // Explicit overrides and isolates would turn " vs. " round.
                      ControlCase{"BidiOverrides",
                                  QString("A") + QChar(0x202E) + "B" + QChar(0x202A) +
                                      QChar(0x202B) + QChar(0x202C) + QChar(0x202D) + "C",
                                  "ABC"},
                      ControlCase{"BidiIsolates",
                                  QString("A") + QChar(0x2066) + "B" + QChar(0x2067) +
                                      QChar(0x2068) + QChar(0x2069) + "C",
                                  "ABC"}),
    [](const auto &info) { return std::string(info.param.label); });

// Shown and written are separate because the file may keep another encoding than the box:
// "Jos\xE9\x7f" is shown with an accented e but written as "Jos\xE9", without the delete character
// and still not UTF-8.
struct FileControlCase {
    const char *label;
    std::string file; // the name's bytes in zorp.ini
    QString shown;
    std::string written;
};

class FileControlsTest : public NameBoxTest,
                         public ::testing::WithParamInterface<FileControlCase> {};

// What a name box would not take from the keyboard it does not show or write back either.
TEST_P(FileControlsTest, AreNeitherShownNorWrittenBack) {
    const FileControlCase &c = GetParam();
    StartWithNames(c.file, "Ben");
    EXPECT_EQ(Text1()->text(), c.shown);
    EXPECT_EQ(QuitAndRead(), WrittenSettings("", kBars, c.written, "Ben"));
}

// The bytes before "Anna" and "An" are literals of their own, since the A would otherwise be read
// as one more digit of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Names, FileControlsTest,
    ::testing::Values(FileControlCase{"Delete", "An\x7fna", "Anna", "Anna"},
                      FileControlCase{"DeleteInWindows1252", "Jos\xE9\x7f",
                                      QString::fromUtf8("Jos\xC3\xA9"), "Jos\xE9"},
                      FileControlCase{"C1", "An\xC2\x85na\xC2\x9F", "Anna", "Anna"},
                      FileControlCase{"RightToLeftOverride",
                                      "\xE2\x80\xAE"
                                      "Anna",
                                      "Anna", "Anna"},
                      FileControlCase{"Isolates",
                                      "\xE2\x81\xA6"
                                      "An\xE2\x81\xA7na\xE2\x81\xA8\xE2\x81\xA9",
                                      "Anna", "Anna"}),
    [](const auto &info) { return std::string(info.param.label); });

// Six characters are pasted at position 1 and three are kept, so the cursor belongs at 1 + 3 = 4.
// Counting the dropped ones too would give 7, beyond the end of the five-letter text.
TEST_F(NameBoxTest, PasteWithLineBreaksInTheMiddleLeavesTheCursorAfterWhatWasKept) {
    Start();
    Text1()->setText("XY");
    Text1()->setCursorPosition(1);
    Paste(Text1(), "a\nb\r\nc");
    EXPECT_EQ(Text1()->text(), "XabcY");
    EXPECT_EQ(Text1()->cursorPosition(), 4);
    // Typing goes on where the paste ended.
    QTest::keyClicks(Text1(), "d");
    EXPECT_EQ(Text1()->text(), "XabcdY");
}

// Text put in by insert never touches the clipboard, so a filter tied to pasting alone would let
// this line break through.
TEST_F(NameBoxTest, InsertedAndDroppedTextIsFilteredToo) {
    Start();
    Text1()->insert("Bo\nb");
    EXPECT_EQ(Text1()->text(), "Bob");
}

// Fifteen letters, then characters of more than one UTF-16 unit or code point.
const QString kFifteen = "ABCDEFGHIJKLMNO";
// QString sizes and cursor positions count UTF-16 units: this face is 2 units, the flag and the
// thumb below are 4 each, the accented e is 2 and the family is 11. Each is one character to the
// limit.
const QString kGrin = QString::fromUtf8("\xF0\x9F\x98\x80");                  // one surrogate pair
const QString kFlag = QString::fromUtf8("\xF0\x9F\x87\xB3\xF0\x9F\x87\xB1");  // two code points
const QString kThumb = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // with skin tone
const QString kAcute = QString::fromUtf8("e\xCC\x81");                        // e + combining acute
// Man, woman, girl, boy, joined by ZWJ: seven code points.
const QString kFamily = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                                          "\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6");

// Builds text from code point numbers, for sequences that are hard to read as UTF-8 bytes. The
// length is passed along because the list has no terminating zero.
QString CodePoints(std::initializer_list<char32_t> codePoints) {
    return QString::fromUcs4(std::data(codePoints), static_cast<qsizetype>(codePoints.size()));
}

// The expected count is in characters as seen, not in QString::size(): eight flags and faces are
// 48 units but 16 characters.
struct CountCase {
    const char *label;
    QString text;
    int characters;
};

class GraphemeCountTest : public ::testing::TestWithParam<CountCase> {};

// Cases of the Unicode grapheme break tests that names meet.
TEST_P(GraphemeCountTest, CountsWhatAPlayerSeesAsOneCharacter) {
    EXPECT_EQ(ui::CountCharacters(GetParam().text), GetParam().characters);
}

// Regional indicators pair up from the left, so three make one flag and a lone half, which is 2,
// while four make two flags. A joiner binds pictures but not letters: between "a" and "b" it stays
// with the "a", and the "b" counts anew.
INSTANTIATE_TEST_SUITE_P(
    Names, GraphemeCountTest,
    ::testing::Values(
        CountCase{"Empty", "", 0}, CountCase{"Letters", "Anna", 4}, CountCase{"CrLf", "\r\n", 1},
        CountCase{"Flag", kFlag, 1},
        CountCase{"ThreeRegionalIndicators", CodePoints({0x1F1F3, 0x1F1F1, 0x1F1F3}), 2},
        CountCase{"FourRegionalIndicators", kFlag + kFlag, 2},
        CountCase{"FlagThenFace", kFlag + kGrin, 2},
        CountCase{"FlagsAndFacesEightTimes", (kFlag + kGrin).repeated(8), 16},
        CountCase{"Family", kFamily, 1}, CountCase{"FamilyThenFlag", kFamily + kFlag, 2},
        CountCase{"SkinTone", kThumb, 1}, CountCase{"SkinToneThenFlag", kThumb + kFlag, 2},
        CountCase{"WomanTechnologistWithSkinTone", CodePoints({0x1F469, 0x1F3FD, 0x200D, 0x1F4BB}),
                  1},
        CountCase{"HeartWithPresentation", CodePoints({0x2764, 0xFE0F}), 1},
        CountCase{"Keycap", CodePoints({0x31, 0xFE0F, 0x20E3}), 1},
        CountCase{"TagFlag",
                  CodePoints({0x1F3F4, 0xE0067, 0xE0062, 0xE0065, 0xE006E, 0xE0067, 0xE007F}), 1},
        CountCase{"ZwjBetweenLetters", CodePoints({0x61, 0x200D, 0x62}), 2},
        CountCase{"CombiningAccent", kAcute, 1},
        CountCase{"TwoCombiningMarks", CodePoints({0x61, 0x308, 0x301, 0x62}), 2},
        CountCase{"LoneCombiningMark", CodePoints({0x301}), 1},
        CountCase{"HangulJamoLvt", CodePoints({0x1100, 0x1161, 0x11A8}), 1},
        CountCase{"HangulLvSyllableAndT", CodePoints({0xAC00, 0x11A8}), 1},
        CountCase{"HangulLLV", CodePoints({0x1100, 0x1100, 0x1161}), 1},
        CountCase{"HangulSyllables", CodePoints({0xAC00, 0xB098}), 2},
        CountCase{"HangulTThenL", CodePoints({0x11A8, 0x1100}), 2}),
    [](const auto &info) { return std::string(info.param.label); });

// The pasted text is added after the text already in the box; kept is the whole content
// afterwards.
struct LimitCase {
    const char *label;
    QString before;
    QString pasted;
    QString kept;
};

class CharacterLimitTest : public NameBoxTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CharacterLimitTest, CountsCharactersAndNeverSplitsOne) {
    const LimitCase &c = GetParam();
    StartWithNames("", "");
    Text1()->setText(c.before);
    Paste(Text1(), c.pasted);
    EXPECT_EQ(Text1()->text(), c.kept);
    EXPECT_EQ(QuitAndRead(), WrittenSettings("", kBars, Utf8(c.kept), ""));
}

// Five families, five flags and seven thumbs are 17 characters, so one thumb is dropped, though
// what stays is 99 UTF-16 units long. In the last case the box is already full, yet the accent is
// taken because it joins the "e" and the count stays 16. The limit therefore has to judge the
// resulting text, not refuse everything at 16.
INSTANTIATE_TEST_SUITE_P(
    Names, CharacterLimitTest,
    ::testing::Values(LimitCase{"SixteenthIsAnEmoji", kFifteen, kGrin, kFifteen + kGrin},
                      LimitCase{"OnlyTheFirstEmojiFits", kFifteen, kGrin + kGrin, kFifteen + kGrin},
                      LimitCase{"SixteenFlags", "", kFlag.repeated(17), kFlag.repeated(16)},
                      LimitCase{"FlagIsNotHalved", kFifteen, kFlag + kFlag, kFifteen + kFlag},
                      LimitCase{"SixteenWithSkinTones", "", kThumb.repeated(16),
                                kThumb.repeated(16)},
                      LimitCase{"FlagsAndFacesEightTimes", "", (kFlag + kGrin).repeated(8),
                                (kFlag + kGrin).repeated(8)},
                      LimitCase{"FamiliesFlagsAndSkinTones", "",
                                kFamily.repeated(5) + kFlag.repeated(5) + kThumb.repeated(7),
                                kFamily.repeated(5) + kFlag.repeated(5) + kThumb.repeated(6)},
                      LimitCase{"CombiningAccentsCountWithTheirLetter", "", kAcute.repeated(18),
                                kAcute.repeated(16)},
                      LimitCase{"AccentJoinsTheSixteenthLetter", kFifteen + "e",
                                QString::fromUtf8("\xCC\x81"), kFifteen + kAcute}),
    [](const auto &info) { return std::string(info.param.label); });

// Fourteen letters leave room for two of the three faces. The third is dropped from the pasted
// text; the letters after the cursor are not pushed out to make room.
TEST_F(NameBoxTest, PasteIntoTheMiddleKeepsWhatFitsAndTheTextAfterIt) {
    Start();
    Text1()->setText("ABCDEFGHIJKLMN");
    Text1()->setCursorPosition(2);
    Paste(Text1(), kGrin + kGrin + kGrin);
    EXPECT_EQ(Text1()->text(), "AB" + kGrin + kGrin + "CDEFGHIJKLMN");
    // Two faces were kept at two UTF-16 units each, hence 4 and not 2.
    EXPECT_EQ(Text1()->cursorPosition(), 2 + 4);
    // A seventeenth character is refused, typed or pasted.
    QTest::keyClicks(Text1(), "x");
    Paste(Text1(), kGrin);
    EXPECT_EQ(Text1()->text(), "AB" + kGrin + kGrin + "CDEFGHIJKLMN");
}

// The limit governs editing, not loading. These names have 24 and 20 characters, and cutting them
// on load would change the file merely by starting and quitting.
TEST_F(NameBoxTest, LongNameFromTheFileIsShownWholeAndWrittenBackUnchanged) {
    const std::string longName = "Bartholomew Higginbottom";
    const std::string longAccents = Utf8(kAcute.repeated(20));
    StartWithNames(longName, longAccents);
    EXPECT_EQ(Utf8(Text1()->text()), longName);
    EXPECT_EQ(Utf8(Find<QLineEdit>("Text2")->text()), longAccents);
    EXPECT_EQ(QuitAndRead(), WrittenSettings("", kBars, longName, longAccents));
}

// A box holding 16 characters or more takes none more, typed or pasted, however long the name
// that zorp.ini gave it; deleting works as usual, and below 16 it takes up to 16 again.
TEST_F(NameBoxTest, LongNameFromTheFileTakesNoCharacterMoreUntilItIsBelowTheLimit) {
    const QString longName = "A name longer than sixteen chars";
    StartWithNames(Utf8(longName), "ABCDEFGHIJKLMNOPQR");
    QLineEdit *text2 = Find<QLineEdit>("Text2");

    Text1()->end(false);
    QTest::keyClicks(Text1(), "s");
    Paste(Text1(), "xy");
    EXPECT_EQ(Text1()->text(), longName);
    // From 32 characters down to 31, which is still over the limit, so the typing and pasting that
    // follow must change nothing.
    QTest::keyClick(Text1(), Qt::Key_Backspace);
    EXPECT_EQ(Text1()->text(), longName.chopped(1));
    QTest::keyClicks(Text1(), "s");
    Paste(Text1(), "x");
    EXPECT_EQ(Text1()->text(), longName.chopped(1));
    // Tried at the start too, where simply cutting the result to its old length would let the new
    // letter in and lose the last one.
    Text1()->home(false);
    QTest::keyClicks(Text1(), "s");
    EXPECT_EQ(Text1()->text(), longName.chopped(1));
    // Typed over the whole name, it holds 16 letters again.
    QTest::keyClick(Text1(), Qt::Key_A, Qt::ControlModifier);
    // The first letter replaces the selected name, leaving one character; the box then fills up to
    // "p", the sixteenth, and refuses the last five.
    QTest::keyClicks(Text1(), "abcdefghijklmnopqrstu");
    EXPECT_EQ(Text1()->text(), "abcdefghijklmnop");

    text2->end(false);
    // Eighteen letters less three are 15, so of "xyz" only the "x" fits.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(text2, Qt::Key_Backspace);
    }
    EXPECT_EQ(text2->text(), "ABCDEFGHIJKLMNO");
    QTest::keyClicks(text2, "xyz");
    EXPECT_EQ(text2->text(), "ABCDEFGHIJKLMNOx");
    EXPECT_EQ(QuitAndRead(), WrittenSettings("", kBars, "abcdefghijklmnop", "ABCDEFGHIJKLMNOx"));
}

// There is no separate field for the written bytes: an unedited name must come back exactly as the
// file had it.
struct EncodingCase {
    const char *label;
    std::string file; // the name's bytes in zorp.ini
    QString shown;
};

class NameEncodingTest : public NameBoxTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(NameEncodingTest, NameThatIsNotUtf8IsShownAsWindows1252AndKeptAsItsBytes) {
    const EncodingCase &c = GetParam();
    StartWithNames(c.file, "Ben");
    EXPECT_EQ(Text1()->text(), c.shown);
    EXPECT_EQ(QuitAndRead(), WrittenSettings("", kBars, c.file, "Ben"));
}

// The undefined byte shows why the original bytes must be remembered: 0x81 is displayed as the
// replacement character, from which it could not be recovered, yet the file must get 0x81 back.
// The cut, overlong and surrogate sequences are not valid UTF-8, so each of their bytes is shown
// as a character of its own.
INSTANTIATE_TEST_SUITE_P(
    Names, NameEncodingTest,
    ::testing::Values(EncodingCase{"Latin", "Jos\xE9", QString::fromUtf8("Jos\xC3\xA9")},
                      EncodingCase{"EuroAndQuotes", "\x80\x93\x94",
                                   QString::fromUtf8("\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D")},
                      EncodingCase{"CutSequenceAtTheEnd", "Zo\xC3",
                                   QString::fromUtf8("Zo\xC3\x83")},
                      EncodingCase{"Overlong", "\xC0\xAF", QString::fromUtf8("\xC3\x80\xC2\xAF")},
                      EncodingCase{"EncodedSurrogate", "\xED\xA0\x80",
                                   QString::fromUtf8("\xC3\xAD\xC2\xA0\xE2\x82\xAC")},
                      EncodingCase{"UndefinedByte", "A\x81Z", QString::fromUtf8("A\xEF\xBF\xBDZ")}),
    [](const auto &info) { return std::string(info.param.label); });

// Once edited, a name no longer matches its old bytes and is encoded afresh: the single byte E9
// becomes C3 A9, and 80 becomes E2 82 AC.
TEST_F(NameBoxTest, EditedNameFromWindows1252IsWrittenAsUtf8) {
    StartWithNames("Jos\xE9", "\x80uro");
    for (QLineEdit *box : {Text1(), Find<QLineEdit>("Text2")}) {
        box->end(false);
        QTest::keyClicks(box, "s");
    }
    EXPECT_EQ(QuitAndRead(), WrittenSettings("", kBars, "Jos\xC3\xA9s", "\xE2\x82\xACuros"));
}

} // namespace
} // namespace zorp::test
