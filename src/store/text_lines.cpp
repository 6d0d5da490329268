/*
 * Matches the start of a line against a key, ignoring ASCII letter case.
 */
#include "store/text_lines.h"

namespace zorp {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the line is lowered: "Skin=x" matches "skin=" but not "Skin=".
bool StartsWithNoCase(std::string_view line, std::string_view lowerKey) {
    if (line.size() < lowerKey.size())
        return false;
    for (std::size_t i = 0; i < lowerKey.size(); ++i) {
        if (LowerAscii(line[i]) != lowerKey[i])
            return false;
    }
    return true;
}

} // namespace zorp
