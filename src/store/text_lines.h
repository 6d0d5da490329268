#pragma once

#include <string_view>

namespace zorp {

// ASCII only, so bytes of the local 8-bit encoding never change a comparison.
char LowerAscii(char c);
bool StartsWithNoCase(std::string_view line, std::string_view lowerKey);

} // namespace zorp
