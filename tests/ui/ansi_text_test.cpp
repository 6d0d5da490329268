// The bytes 0x80 to 0x9F of text that is not UTF-8, where Windows-1252 differs from Latin-1.
#include "ui/text/ansi_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace zorp::test {
namespace {

struct CodePageRow {
    unsigned char byte;
    char16_t shown;
};

// As the code page's chart gives them; the five bytes it leaves undefined show as U+FFFD.
constexpr std::array<CodePageRow, 32> kHighBytes = {{
    {0x80, 0x20AC}, // €
    {0x81, 0xFFFD}, // undefined
    {0x82, 0x201A}, // ‚
    {0x83, 0x0192}, // ƒ
    {0x84, 0x201E}, // „
    {0x85, 0x2026}, // …
    {0x86, 0x2020}, // †
    {0x87, 0x2021}, // ‡
    {0x88, 0x02C6}, // ˆ
    {0x89, 0x2030}, // ‰
    {0x8A, 0x0160}, // Š
    {0x8B, 0x2039}, // ‹
    {0x8C, 0x0152}, // Œ
    {0x8D, 0xFFFD}, // undefined
    {0x8E, 0x017D}, // Ž
    {0x8F, 0xFFFD}, // undefined
    {0x90, 0xFFFD}, // undefined
    {0x91, 0x2018}, // ‘
    {0x92, 0x2019}, // ’
    {0x93, 0x201C}, // “
    {0x94, 0x201D}, // ”
    {0x95, 0x2022}, // •
    {0x96, 0x2013}, // –
    {0x97, 0x2014}, // —
    {0x98, 0x02DC}, // ˜
    {0x99, 0x2122}, // ™
    {0x9A, 0x0161}, // š
    {0x9B, 0x203A}, // ›
    {0x9C, 0x0153}, // œ
    {0x9D, 0xFFFD}, // undefined
    {0x9E, 0x017E}, // ž
    {0x9F, 0x0178}, // Ÿ
}};

std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// A lone byte of these is never UTF-8, so each is read in the code page, between letters that
// read the same either way.
TEST(FromAnsiTest, EveryByteFrom0x80To0x9FShowsItsWindows1252Character) {
    for (std::size_t i = 0; i < kHighBytes.size(); ++i) {
        const CodePageRow &row = kHighBytes[i];
        ASSERT_EQ(row.byte, 0x80 + i) << "the table runs byte by byte";
        const QString shown = ui::FromAnsi(std::string("A") + static_cast<char>(row.byte) + "Z");
        ASSERT_EQ(shown.size(), 3) << Hex(row.byte);
        EXPECT_EQ(shown.at(0), QLatin1Char('A')) << Hex(row.byte);
        EXPECT_EQ(Hex(shown.at(1).unicode()), Hex(row.shown)) << "byte " << Hex(row.byte);
        EXPECT_EQ(shown.at(2), QLatin1Char('Z')) << Hex(row.byte);
    }
}

} // namespace
} // namespace zorp::test
