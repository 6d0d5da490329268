#include "store/windows_directory.h"

#include "store/line_reader.h"
#include "store/local_path.h"
#include "store/regular_file.h"
#include "store/store_error.h"
#include "store/text_lines.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace zorp {

namespace {

constexpr std::string_view kWinDirKey = "windir=";
// A boot file is a few lines of a few dozen bytes; these leave ample room.
constexpr std::size_t kMaxLineBytes = 8192;
constexpr std::size_t kMaxFileBytes = 1 << 20;

std::string EnvironmentValue(const char *name) {
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::filesystem::path ConfigBase() {
#ifdef _WIN32
    // Without APPDATA the folder lands next to the program's working folder.
    return LocalPath(EnvironmentValue("APPDATA"));
#else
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
#endif
}

} // namespace

std::error_code WinDirFromBootFile(const std::string &bootFilePath, std::string &winDir) {
    RegularFile file;
    if (std::error_code error = file.OpenForReading(bootFilePath))
        return error;
    LineReader lines(file, kMaxFileBytes, kMaxLineBytes);
    std::string line;
    while (lines.Next(line)) {
        if (StartsWithNoCase(line, kWinDirKey)) {
            winDir = line.substr(kWinDirKey.size());
            if (winDir.empty() || winDir.back() != '\\')
                winDir += '\\';
            return {};
        }
    }
    if (lines.error())
        return lines.error();
    return StoreError::NoWinDirLine;
}

std::string UserConfigFolder() {
    std::filesystem::path folder = ConfigBase() / "zorp";
    // A folder that cannot be made shows up later as a banner that cannot be appended.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string text = LocalText(folder);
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
