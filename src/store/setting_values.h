#pragma once

#include <string>
#include <string_view>

namespace zorp {

// Whether the value is written to zorp.ini as it stands and read back the same: no line
// break in it, and short enough for the reader to take its whole line after `key`.
bool FitsOnOneLine(std::string_view key, std::string_view value);

// The value with its line breaks dropped, so it stays on its line.
std::string OneLine(std::string_view value);

// A name as written: without the characters a name drops (NameDrops), read as UTF-8, or
// as Windows-1252 where it is not UTF-8. In Windows-1252 bytes 0x80 to 0x9F are letters and
// signs, so only C0 and DEL go there.
std::string PrintableName(std::string_view name);

} // namespace zorp
