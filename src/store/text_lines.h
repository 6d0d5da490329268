#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace zorp {

// ASCII only, so bytes of the local 8-bit encoding never change a comparison.
char LowerAscii(char c);
bool StartsWithNoCase(std::string_view line, std::string_view lowerKey);

// The next line of a text file: it ends at LF, and a CR right before that LF belongs to the
// line end, so files with either line end read the same.
bool ReadLine(std::istream &in, std::string &line);

} // namespace zorp
