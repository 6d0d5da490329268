#pragma once

#include "store/settings.h"

#include <cstddef>
#include <string>
#include <system_error>

namespace zorp {

// Room for a skin path as long as the system allows, with its key; the rest of a longer line
// is passed over.
constexpr std::size_t kLongestSettingLine = 8192;

// zorp.ini in the folder `winDir`, which ends in a separator.
std::string SettingsPath(const std::string &winDir);

// Appends the banner line "; Zorp! v1.0" with CR LF, creating the file; a CR LF comes
// first when the file's last line has no line end.
[[nodiscard]] std::error_code AppendBanner(const std::string &iniPath);

// Sets every setting whose key the file names; the last line with a key wins. Lines end
// at CR LF, LF or a lone CR; a line counts by its first 8 KiB, the rest of it passed over.
// A file is read to its end, but for one that goes on past 1 GiB: its whole lines up to
// there count. A colour value counts only as a plain run of decimal digits (leading
// zeros allowed, no sign or blank) worth 0 to 255; any other value leaves that colour as
// it was. Anything but a regular file fails without a byte read, leaving every setting
// as it was; settings read before a later failure stay set.
[[nodiscard]] std::error_code ReadSettings(const std::string &iniPath, Settings &settings);

// Whether a failed ReadSettings found something there that it could not read, as opposed
// to finding nothing. That file holds what the user has and is not to be written over.
bool IsUnreadableFile(const std::error_code &readError);

// Whether a failed AppendBanner was refused by the file's owner or the system (its mode, a
// read-only mount, an immutable file) rather than by chance. Such a file is the user's to
// keep as it is.
bool IsRefusedChange(const std::error_code &appendError);

// Replaces the file with the 13 written lines, line breaks dropped from the values so that
// every value stays on its line, and the names written as PrintableName gives them. A
// failure leaves the old file as it was.
[[nodiscard]] std::error_code WriteSettings(const std::string &iniPath, const Settings &settings);

} // namespace zorp
