#pragma once

#include <string>
#include <system_error>

namespace zorp {

// The folder of the boot file's first "windir=" line, ending in "\". A file that cannot
// be opened or has no such line gives its reason and leaves `winDir` as it was.
[[nodiscard]] std::error_code WinDirFromBootFile(const std::string &bootFilePath,
                                                 std::string &winDir);

// The per-user configuration folder for Zorp, created when missing, ending in the
// platform's separator; empty when the user has no home folder that is known.
std::string UserConfigFolder();

// The folder that holds zorp.ini (the caption of `WinDir`), ending in a separator; empty
// when there is none, and then no settings are kept.
std::string FindWinDir();

} // namespace zorp
