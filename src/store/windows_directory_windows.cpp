#include "store/windows_directory.h"
#include "store/windows_directory_platform.h"

#include "store/local_path.h"

namespace zorp {

std::filesystem::path ConfigBase() {
    // Without APPDATA, or with a relative one, the folder would land in the working folder.
    std::filesystem::path appData = LocalPath(EnvironmentValue("APPDATA"));
    return appData.is_absolute() ? appData : std::filesystem::path();
}

std::string FindWinDir() {
    // Without a usable boot file the per-user folder serves, as everywhere else.
    if (std::string winDir; !WinDirFromBootFile("c:\\msdos.sys", winDir))
        return winDir;
    return UserConfigFolder();
}

} // namespace zorp
