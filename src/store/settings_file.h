#pragma once

#include "store/settings.h"

#include <string>
#include <system_error>

namespace zorp {

// zorp.ini in the folder `winDir`, which ends in a separator.
std::string SettingsPath(const std::string &winDir);

// Appends the banner line "; Zorp! v1.0" with CR LF, creating the file.
[[nodiscard]] std::error_code AppendBanner(const std::string &iniPath);

// Sets every setting whose key the file names; the last line with a key wins. A colour
// value counts only as a plain run of decimal digits (leading zeros allowed, no sign or
// blank) worth 0 to 255; any other value leaves that colour as it was. A file that
// cannot be opened leaves all settings as they were.
[[nodiscard]] std::error_code ReadSettings(const std::string &iniPath, Settings &settings);

// Replaces the file with the 13 written lines; a failure leaves the old file as it was.
[[nodiscard]] std::error_code WriteSettings(const std::string &iniPath, const Settings &settings);

} // namespace zorp
