#include "store/windows_directory.h"

#include "store/line_reader.h"
#include "store/local_path.h"
#include "store/regular_file.h"
#include "store/store_error.h"
#include "store/text_lines.h"
#include "store/windows_directory_platform.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace zorp {

namespace {

constexpr std::string_view kWinDirKey = "windir=";
// A boot file is a few lines of a few dozen bytes; these leave ample room.
constexpr std::size_t kMaxLineBytes = 8192;
constexpr std::size_t kMaxFileBytes = 1 << 20;

} // namespace

std::string EnvironmentValue(const char *name) {
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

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
    const std::filesystem::path base = ConfigBase();
    if (base.empty())
        return {};
    std::filesystem::path folder = base / "zorp";
    // A folder that cannot be made shows up later as a banner that cannot be appended.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string text = LocalText(folder);
    if (text.empty() || text.back() != std::filesystem::path::preferred_separator)
        text += static_cast<char>(std::filesystem::path::preferred_separator);
    return text;
}

} // namespace zorp
