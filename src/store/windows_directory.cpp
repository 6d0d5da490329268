#include "store/windows_directory.h"

#include "store/store_error.h"
#include "store/text_lines.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace zorp {

namespace {

constexpr std::string_view kWinDirKey = "windir=";

std::string EnvironmentValue(const char *name) {
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::filesystem::path ConfigBase() {
#ifdef _WIN32
    // Without APPDATA the folder lands next to the program's working folder.
    return std::filesystem::path(EnvironmentValue("APPDATA"));
#else
    std::string xdg = EnvironmentValue("XDG_CONFIG_HOME");
    if (!xdg.empty())
        return std::filesystem::path(xdg);
    std::string home = EnvironmentValue("HOME");
    if (home.empty()) {
        // A login without HOME still has a home folder in the password database.
        if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return std::filesystem::path(home) / ".config";
#endif
}

} // namespace

std::error_code WinDirFromBootFile(const std::string &bootFilePath, std::string &winDir) {
    std::ifstream file(bootFilePath, std::ios::binary);
    if (!file)
        return LastSystemError();
    std::string line;
    while (ReadLine(file, line)) {
        if (StartsWithNoCase(line, kWinDirKey)) {
            winDir = line.substr(kWinDirKey.size());
            if (winDir.empty() || winDir.back() != '\\')
                winDir += '\\';
            return {};
        }
    }
    return StoreError::NoWinDirLine;
}

std::string UserConfigFolder() {
    std::filesystem::path folder = ConfigBase() / "zorp";
    // A folder that cannot be made shows up later as a banner that cannot be appended.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string text = folder.string();
    if (text.empty() || text.back() != std::filesystem::path::preferred_separator)
        text += static_cast<char>(std::filesystem::path::preferred_separator);
    return text;
}

std::string FindWinDir() {
#ifdef _WIN32
    // Without a usable boot file the per-user folder serves, as everywhere else.
    if (std::string winDir; !WinDirFromBootFile("c:\\msdos.sys", winDir))
        return winDir;
#endif
    // Elsewhere "c:\msdos.sys" would only name a file in the current folder.
    return UserConfigFolder();
}

} // namespace zorp
