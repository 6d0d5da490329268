#include "store/windows_directory.h"
#include "store/windows_directory_platform.h"

#include "store/local_path.h"

namespace zorp {

std::filesystem::path ConfigBase() {
    // Without APPDATA the folder lands next to the program's working folder.
    return LocalPath(EnvironmentValue("APPDATA"));
}

std::string FindWinDir() {
    // Without a usable boot file the per-user folder serves, as everywhere else.
    if (std::string winDir; !WinDirFromBootFile("c:\\msdos.sys", winDir))
        return winDir;
    return UserConfigFolder();
}

} // namespace zorp
