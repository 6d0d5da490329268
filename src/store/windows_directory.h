#pragma once

#include <optional>
#include <string>

namespace zorp {

// The folder of the boot file's "windir=" line, ending in "\"; nullopt when the file
// cannot be opened or has no such line.
std::optional<std::string> WinDirFromBootFile(const std::string &bootFilePath);

// The per-user configuration folder for Zorp, created when missing, ending in the
// platform's separator.
std::string UserConfigFolder();

// The folder that holds zorp.ini (the caption of `WinDir`), ending in a separator.
std::string FindWinDir();

} // namespace zorp
