#include "store/settings_file.h"

#include "store/atomic_replace.h"
#include "store/line_reader.h"
#include "store/regular_file.h"
#include "store/setting_values.h"
#include "store/text_lines.h"

#include <optional>
#include <string_view>

namespace zorp {

namespace {

constexpr std::string_view kBanner = "; Zorp! v1.0\r\n";
constexpr std::string_view kLineEnd = "\r\n";

// Far past any file a player makes, even one with a million banners: a bound only against a
// file that never ends.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;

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
        text.append(key).append(OneLine(value)).append(kLineEnd);
    };
    line("[Zorp!]", "");
    // A path keeps every byte a line can hold, so it still names its file.
    line("Skin=", settings.skin);
    line("", "");
    line("BackColorR=", std::to_string(settings.backColorR));
    line("BackColorg=", std::to_string(settings.backColorG));
    line("BackColorb=", std::to_string(settings.backColorB));
    line("FontColorR=", std::to_string(settings.fontColorR));
    line("FontColorg=", std::to_string(settings.fontColorG));
    line("FontColorb=", std::to_string(settings.fontColorB));
    line("", "");
    line("Player1=", PrintableName(settings.player1));
    line("Player2=", PrintableName(settings.player2));
    line("", "");
    return text;
}

} // namespace

std::string SettingsPath(const std::string &winDir) {
    return winDir + "zorp.ini";
}

std::error_code AppendBanner(const std::string &iniPath) {
    RegularFile file;
    if (std::error_code error = file.OpenForAppending(iniPath))
        return error;
    std::optional<char> last;
    if (std::error_code error = file.LastByte(last))
        return error;
    // A last line without its line end would otherwise take the banner into its value.
    std::string text;
    if (last && *last != '\n' && *last != '\r')
        text = kLineEnd;
    text += kBanner;
    return file.Append(text);
}

std::error_code ReadSettings(const std::string &iniPath, Settings &settings) {
    RegularFile file;
    if (std::error_code error = file.OpenForReading(iniPath))
        return error;
    LineReader lines(file, kMaxFileBytes, kLongestSettingLine);
    std::string line;
    while (lines.Next(line))
        ApplyLine(line, settings);
    return lines.error();
}

bool IsUnreadableFile(const std::error_code &readError) {
    return readError && readError != std::errc::no_such_file_or_directory &&
           readError != std::errc::not_a_directory;
}

bool IsRefusedChange(const std::error_code &appendError) {
    return appendError == std::errc::permission_denied ||
           appendError == std::errc::operation_not_permitted ||
           appendError == std::errc::read_only_file_system;
}

std::error_code WriteSettings(const std::string &iniPath, const Settings &settings) {
    return ReplaceAtomically(iniPath, SettingsText(settings));
}

} // namespace zorp
