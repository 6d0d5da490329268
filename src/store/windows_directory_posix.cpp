#include "store/windows_directory.h"
#include "store/windows_directory_platform.h"

#include "store/local_path.h"

#include <pwd.h>
#include <unistd.h>

namespace zorp {

std::filesystem::path ConfigBase() {
    // A relative value would give each working folder settings of its own; the
    // base-directory rules say to ignore it.
    std::filesystem::path xdg = LocalPath(EnvironmentValue("XDG_CONFIG_HOME"));
    if (xdg.is_absolute())
        return xdg;
    std::string home = EnvironmentValue("HOME");
    if (home.empty()) {
        // A login without HOME still has a home folder in the password database.
        if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return LocalPath(home) / ".config";
}

std::string FindWinDir() {
    // Here "c:\msdos.sys" would only name a file in the current folder.
    return UserConfigFolder();
}

} // namespace zorp
