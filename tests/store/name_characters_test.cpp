#include "store/code_page_1252.h"
#include "store/name_characters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

struct CodePointCase {
    const char *name;
    char32_t codePoint;
    bool dropped;
};

void PrintTo(const CodePointCase &c, std::ostream *out) {
    *out << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c.codePoint);
}

class NameDropsTest : public testing::TestWithParam<CodePointCase> {};

TEST_P(NameDropsTest, DropsTheControlsAndTheBidiControlsOnly) {
    EXPECT_EQ(zorp::NameDrops(GetParam().codePoint), GetParam().dropped);
}

// Each range dropped with the code points on either side of it, and the neighbours that look
// alike: format characters, marks, separators, noncharacters. Surrogate halves must pass, as
// the window asks UTF-16 units one by one.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, NameDropsTest,
    testing::Values(
        CodePointCase{"Null", 0x0000, true}, CodePointCase{"Tab", 0x0009, true},
        CodePointCase{"LineFeed", 0x000A, true}, CodePointCase{"CarriageReturn", 0x000D, true},
        CodePointCase{"UnitSeparator", 0x001F, true}, CodePointCase{"Space", 0x0020, false},
        CodePointCase{"Tilde", 0x007E, false}, CodePointCase{"Delete", 0x007F, true},
        CodePointCase{"FirstC1", 0x0080, true}, CodePointCase{"NextLine", 0x0085, true},
        CodePointCase{"LastC1", 0x009F, true}, CodePointCase{"NoBreakSpace", 0x00A0, false},
        CodePointCase{"SoftHyphen", 0x00AD, false},
        CodePointCase{"ArabicLetterMark", 0x061C, false},
        CodePointCase{"RightToLeftMark", 0x200F, false},
        CodePointCase{"LineSeparator", 0x2028, false},
        CodePointCase{"ParagraphSeparator", 0x2029, false},
        CodePointCase{"LeftToRightEmbedding", 0x202A, true},
        CodePointCase{"PopDirectionalFormatting", 0x202C, true},
        CodePointCase{"RightToLeftOverride", 0x202E, true},
        CodePointCase{"NarrowNoBreakSpace", 0x202F, false},
        CodePointCase{"InvisiblePlus", 0x2064, false},
        CodePointCase{"LeftToRightIsolate", 0x2066, true},
        CodePointCase{"PopDirectionalIsolate", 0x2069, true},
        CodePointCase{"InhibitSymmetricSwapping", 0x206A, false},
        CodePointCase{"FirstHighSurrogate", 0xD800, false},
        CodePointCase{"LastLowSurrogate", 0xDFFF, false},
        CodePointCase{"NoncharacterFDD0", 0xFDD0, false},
        CodePointCase{"ByteOrderMark", 0xFEFF, false},
        CodePointCase{"ReplacementCharacter", 0xFFFD, false},
        CodePointCase{"NoncharacterFFFE", 0xFFFE, false},
        CodePointCase{"NoncharacterFFFF", 0xFFFF, false},
        CodePointCase{"LanguageTag", 0xE0001, false}, CodePointCase{"Last", 0x10FFFF, false}),
    [](const testing::TestParamInfo<CodePointCase> &info) { return info.param.name; });

// A name that is not UTF-8 is read in Windows-1252, where bytes 0x80 to 0x9F are letters and
// signs: of its bytes only C0 and DEL are dropped.
TEST(Windows1252NameTest, LosesOnlyC0AndDelete) {
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        const bool control = byte < 0x20 || byte == 0x7F;
        EXPECT_EQ(zorp::NameDrops(zorp::FromCodePage1252(static_cast<unsigned char>(byte))),
                  control)
            << "byte 0x" << std::hex << byte;
    }
}

} // namespace
