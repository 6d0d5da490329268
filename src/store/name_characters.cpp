/*
 * Tests a code point against fixed inclusive ranges, holding no state, so space (0x20) and U+00A0
 * both pass.
 */
#include "store/name_characters.h"

namespace zorp {

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsBidiControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

bool NameDrops(char32_t codePoint) {
    return IsControl(codePoint) || IsBidiControl(codePoint);
}

} // namespace zorp
