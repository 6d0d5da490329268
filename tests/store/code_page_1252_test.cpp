/*
 * Checks the byte-to-character mapping in two parts: a loop over the bytes outside 0x80..0x9F, and
 * a table of chosen bytes inside it, each row a test named after its byte.
 */
#include "store/code_page_1252.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Outside 0x80..0x9F the page is Latin-1, each byte the character of its own number.
TEST(CodePage1252Test, BytesOutsideTheHighControlsAreLatin1) {
    // The counter is wider than a byte: an unsigned char would wrap from 0xFF to 0 and the loop
    // would never end.
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        if (byte < 0x80 || byte > 0x9F) {
            EXPECT_EQ(zorp::FromCodePage1252(static_cast<unsigned char>(byte)), char32_t{byte})
                << "byte 0x" << std::hex << byte;
        }
    }
}

struct ByteCase {
    unsigned char byte;
    // U+FFFD, the replacement character, where the page defines none.
    char32_t codePoint;
};

// High half first, then low: 0x8D gives "Byte8D". GoogleTest needs such suffixes unique and free
// of punctuation.
std::string ByteName(unsigned char byte) {
    const char *digits = "0123456789ABCDEF";
    return std::string("Byte") + digits[byte >> 4] + digits[byte & 0xF];
}

// GoogleTest finds this by argument-dependent lookup, so it stays in ByteCase's namespace.
void PrintTo(const ByteCase &c, std::ostream *out) {
    *out << ByteName(c.byte);
}

class CodePage1252HighTest : public testing::TestWithParam<ByteCase> {};

TEST_P(CodePage1252HighTest, ByteIsItsCharacter) {
    EXPECT_EQ(zorp::FromCodePage1252(GetParam().byte), GetParam().codePoint);
}

// The ends of the range and the five bytes the page leaves undefined.
INSTANTIATE_TEST_SUITE_P(Bytes, CodePage1252HighTest,
                         testing::Values(ByteCase{0x80, 0x20AC}, ByteCase{0x81, 0xFFFD},
                                         ByteCase{0x8D, 0xFFFD}, ByteCase{0x8F, 0xFFFD},
                                         ByteCase{0x90, 0xFFFD}, ByteCase{0x9D, 0xFFFD},
                                         ByteCase{0x9E, 0x017E}, ByteCase{0x9F, 0x0178}),
                         [](const testing::TestParamInfo<ByteCase> &info) {
                             return ByteName(info.param.byte);
                         });

} // namespace
