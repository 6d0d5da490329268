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
    std::filesystem::path home = LocalPath(EnvironmentValue("HOME"));
    if (!home.is_absolute()) {
        // A login without HOME still has a home folder in the password database.
        const passwd *entry = getpwuid(getuid());
        home = entry && entry->pw_dir ? LocalPath(entry->pw_dir) : std::filesystem::path();
    }
    // Without a home, ".config" would be a folder of wherever the game was started.
    if (!home.is_absolute())
        return {};
    return home / ".config";
}

std::string FindWinDir() {
    // Here "c:\msdos.sys" would only name a file in the current folder.
    return UserConfigFolder();
}

} // namespace zorp
