#include "store/settings_file.h"

#include "store/text_lines.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include "store/windows_api.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zorp {

namespace {

constexpr std::string_view kBanner = "; Zorp! v1.0\r\n";
constexpr std::string_view kLineEnd = "\r\n";

// One key of the file: a text setting or a colour setting, never both.
struct Key {
    std::string_view lower;
    std::string Settings::*text;
    int Settings::*colour;
};

// In the order the lines are tested; no key begins another, so at most one matches.
constexpr Key kKeys[] = {
    {"skin=", &Settings::skin, nullptr},
    {"backcolorr=", nullptr, &Settings::backColorR},
    {"backcolorg=", nullptr, &Settings::backColorG},
    {"backcolorb=", nullptr, &Settings::backColorB},
    {"fontcolorr=", nullptr, &Settings::fontColorR},
    {"fontcolorg=", nullptr, &Settings::fontColorG},
    {"fontcolorb=", nullptr, &Settings::fontColorB},
    {"player1=", &Settings::player1, nullptr},
    {"player2=", &Settings::player2, nullptr},
};

// Digits only, so a sign, a blank or a trailing letter makes the value no colour.
std::optional<int> ParseColour(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 255)
            return std::nullopt;
    }
    return value;
}

void ApplyLine(std::string_view line, Settings &settings) {
    for (const Key &key : kKeys) {
        if (!StartsWithNoCase(line, key.lower))
            continue;
        std::string_view value = line.substr(key.lower.size());
        if (key.text) {
            settings.*key.text = std::string(value);
        } else if (std::optional<int> colour = ParseColour(value)) {
            settings.*key.colour = *colour;
        }
    }
}

std::string SettingsText(const Settings &settings) {
    std::string text;
    auto line = [&text](std::string_view key, std::string_view value) {
        text.append(key).append(value).append(kLineEnd);
    };
    line("[Zorp!]", "");
    line("Skin=", settings.skin);
    line("", "");
    line("BackColorR=", std::to_string(settings.backColorR));
    line("BackColorg=", std::to_string(settings.backColorG));
    line("BackColorb=", std::to_string(settings.backColorB));
    line("FontColorR=", std::to_string(settings.fontColorR));
    line("FontColorg=", std::to_string(settings.fontColorG));
    line("FontColorb=", std::to_string(settings.fontColorB));
    line("", "");
    line("Player1=", settings.player1);
    line("Player2=", settings.player2);
    line("", "");
    return text;
}

std::error_code LastError() {
    return std::error_code(errno, std::generic_category());
}

#ifdef _WIN32
int CurrentProcessId() {
    return _getpid();
}
#else
int CurrentProcessId() {
    return static_cast<int>(getpid());
}
#endif

// Creates a new file next to the settings file; a name left by an earlier crash is skipped.
std::error_code CreateTemporary(const std::string &iniPath, std::string &tmpPath, int &fd) {
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = iniPath + "." + std::to_string(CurrentProcessId()) + "." +
                  std::to_string(attempt) + ".tmp";
#ifdef _WIN32
        fd = _open(tmpPath.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                   _S_IREAD | _S_IWRITE);
#else
        fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
        if (fd >= 0)
            return {};
        error = LastError();
        if (error != std::errc::file_exists)
            return error;
    }
    return error;
}

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
#ifdef _WIN32
        int written = _write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
#else
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
#endif
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// The data must be on the disk before the rename makes it the settings file.
std::error_code FlushToDisk(int fd) {
#ifdef _WIN32
    return _commit(fd) == 0 ? std::error_code() : LastError();
#else
    return ::fsync(fd) == 0 ? std::error_code() : LastError();
#endif
}

std::error_code CloseFile(int fd) {
#ifdef _WIN32
    return _close(fd) == 0 ? std::error_code() : LastError();
#else
    return ::close(fd) == 0 ? std::error_code() : LastError();
#endif
}

std::error_code RenameOver(const std::string &from, const std::string &to) {
#ifdef _WIN32
    // A settings file marked read-only stays as it is, whatever the file system would allow.
    const DWORD attributes = GetFileAttributesA(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return std::error_code(ERROR_ACCESS_DENIED, std::system_category());
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
#endif
}

// The C library's call, so the name is read in the same encoding that created the file.
void RemoveFile(const std::string &path) {
    std::remove(path.c_str());
}

// Makes the rename itself survive a power cut; the new file is complete either way.
void FlushFolder([[maybe_unused]] const std::string &iniPath) {
#ifndef _WIN32
    std::filesystem::path folder = std::filesystem::path(iniPath).parent_path();
    if (folder.empty())
        folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#endif
}

} // namespace

std::string SettingsPath(const std::string &winDir) {
    return winDir + "zorp.ini";
}

bool AppendBanner(const std::string &iniPath) {
    std::ofstream file(iniPath, std::ios::binary | std::ios::app);
    file.write(kBanner.data(), static_cast<std::streamsize>(kBanner.size()));
    file.close();
    return !file.fail();
}

void ReadSettings(const std::string &iniPath, Settings &settings) {
    std::ifstream file(iniPath, std::ios::binary);
    std::string line;
    while (ReadLine(file, line))
        ApplyLine(line, settings);
}

WriteResult WriteSettings(const std::string &iniPath, const Settings &settings) {
    const std::string text = SettingsText(settings);
    std::string tmpPath;
    int fd = -1;
    if (std::error_code error = CreateTemporary(iniPath, tmpPath, fd))
        return {false, error.message()};

    std::error_code error = WriteAll(fd, text);
    if (!error)
        error = FlushToDisk(fd);
    std::error_code closeError = CloseFile(fd);
    if (!error)
        error = closeError;
    if (!error)
        error = RenameOver(tmpPath, iniPath);
    if (error) {
        RemoveFile(tmpPath);
        return {false, error.message()};
    }
    FlushFolder(iniPath);
    return {true, {}};
}

} // namespace zorp
