#pragma once

#include <string>
#include <string_view>

namespace zorp {

// Whether the value is written to zorp.ini as it stands and read back the same: no line
// break in it, and short enough for the reader to take its whole line after `key`.
bool FitsOnOneLine(std::string_view key, std::string_view value);

// The value with its line breaks dropped, so it stays on its line.
std::string OneLine(std::string_view value);

// A name as written: without the control characters a name box never takes (C0, DEL, and
// in a UTF-8 name C1 and the bidirectional overrides and isolates, which could turn the
// status line around). A name that is not UTF-8 is read as Windows-1252, whose bytes
// 0x80 to 0x9F are letters and signs, so those stay.
std::string PrintableName(std::string_view name);

} // namespace zorp
