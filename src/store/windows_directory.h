#pragma once

#include <string>
#include <system_error>

namespace zorp {

// The folder of the boot file's first "windir=" line, ending in "\". A file that cannot
// be opened or has no such line gives its reason and leaves `winDir` as it was.
[[nodiscard]] std::error_code WinDirFromBootFile(const std::string &bootFilePath,
                                                 std::string &winDir);

// The per-user configuration folder for Zorp, created when missing, ending in the
// platform's separator.
std::string UserConfigFolder();

// The folder that holds zorp.ini (the caption of `WinDir`), ending in a separator.
std::string FindWinDir();

} // namespace zorp
