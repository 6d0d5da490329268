#pragma once

#include "store/settings.h"

#include <string>

namespace zorp {

// zorp.ini in the folder `winDir`, which ends in a separator.
std::string SettingsPath(const std::string &winDir);

// Appends the banner line "; Zorp! v1.0" with CR LF, creating the file; false when the
// file cannot be written.
bool AppendBanner(const std::string &iniPath);

// Sets every setting whose key the file names; the last line with a key wins. A colour
// value counts only as a plain run of decimal digits (leading zeros allowed, no sign or
// blank) worth 0 to 255; any other value leaves that colour as it was. A file that
// cannot be read leaves all settings as they were.
void ReadSettings(const std::string &iniPath, Settings &settings);

struct WriteResult {
    bool ok;
    std::string reason; // the system's message when not ok
};

// Replaces the file with the 13 written lines. The new file is written beside the old one
// and renamed over it, so a failure at any point leaves the old file as it was.
WriteResult WriteSettings(const std::string &iniPath, const Settings &settings);

} // namespace zorp
