/*
 * Turns the arguments into a request and the request into an answer, without printing or exiting
 * itself. ReadCommandLine scans from left to right and stops at the first help option, version
 * option or mistake, so later arguments go unread. Qt's options are recognised only to be let
 * through, though the platform and display values are also kept for the caller. AnswerCommandLine
 * then gives the text to show, or nullopt when the game should start.
 */
#include "launch/command_line.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace zorp::launch {

namespace {

constexpr std::string_view kVersion = "Zorp! v1.0";
constexpr std::string_view kHint = "Try 'zorp --help' for more information.";
constexpr std::string_view kUsage =
    R"(Usage: zorp [QT-OPTION]...
Zorp!, a board game for two players sharing one mouse: drop a piece into a
column or slide a row; three of one colour in a line wins.

  -h, --help     show this help and exit
      --version  show the version and exit

Qt's own options are understood as well, among them -platform NAME,
-display DISPLAY, -style STYLE and -reverse.

Names, colours and the skin are kept in $XDG_CONFIG_HOME/zorp/zorp.ini
(~/.config/zorp/zorp.ini when XDG_CONFIG_HOME is not set).
)";

// The options QApplication and its platform plugins take out of argv in Qt 6.4, written
// with one dash; Qt accepts each with two dashes as well.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {"-platform",
                                                                  "-platformpluginpath",
                                                                  "-platformtheme",
                                                                  "-plugin",
                                                                  "-qwindowgeometry",
                                                                  "-qwindowtitle",
                                                                  "-qwindowicon",
                                                                  "-geometry",
                                                                  "-title",
                                                                  "-icon",
                                                                  "-session",
                                                                  "-style",
                                                                  "-stylesheet",
                                                                  "-display",
                                                                  "-name",
                                                                  "-visual"};
// These stand alone, so the argument after one is judged as an option of its own.
constexpr std::array<std::string_view, 7> kQtFlags = {
    "-reverse", "-testability", "-widgetcount", "-nograb", "-dograb", "-qdevel", "-qdebug"};
// Here the value sits in the same word, so a prefix match is enough and no further argument is
// consumed. "-style=NAME" passes this way, while "-platform=NAME" is in neither form's table and
// is reported as unknown.
constexpr std::array<std::string_view, 3> kQtOptionsWithJoinedValue = {
    "-style=", "-stylesheet=", "-qmljsdebugger="};

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N> &words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

template <std::size_t N>
bool StartsWithOneOf(std::string_view word, const std::array<std::string_view, N> &prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [word](std::string_view prefix) { return word.starts_with(prefix); });
}

// The result starts afresh, so a platform or display read before the mistake is not carried along.
CommandLine Mistake(std::string line) {
    CommandLine result;
    result.request = CommandLine::Request::Mistake;
    result.mistake = std::move(line);
    return result;
}

} // namespace

CommandLine ReadCommandLine(int argc, const char *const argv[]) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            // Returning at once makes order matter: "--help --bogus" shows the help, while
            // "--bogus --help" reports the unknown option.
            result.request = CommandLine::Request::Help;
            return result;
        }
        if (argument == "--version") {
            result.request = CommandLine::Request::Version;
            return result;
        }
        // An empty argument also ends here; a lone "-" gets past and is reported as an unknown
        // option.
        if (!argument.starts_with('-'))
            return Mistake("zorp: unexpected argument '" + std::string(argument) + "'");

        // Dropping one dash lets "--platform" match the table entry "-platform". The messages
        // below still quote the argument as it was typed.
        const std::string_view option = argument.starts_with("--") ? argument.substr(1) : argument;
        if (IsOneOf(option, kQtFlags) || StartsWithOneOf(option, kQtOptionsWithJoinedValue))
            continue;
        if (!IsOneOf(option, kQtOptionsWithValue))
            return Mistake("zorp: unknown option '" + std::string(argument) + "'");
        // This must come before the value is read, since the option may be the last argument.
        if (i + 1 == argc)
            return Mistake("zorp: option '" + std::string(argument) + "' needs a value");
        // Advancing the index consumes the value, so the loop never judges it: in "-title --help"
        // the second word is a title and no help is shown. When -platform or -display is repeated,
        // the last value wins.
        const std::string value = argv[++i];
        if (option == "-platform")
            result.platform = value;
        else if (option == "-display")
            result.display = value;
    }
    return result;
}

std::optional<CommandLineAnswer> AnswerCommandLine(const CommandLine &line) {
    // There is no default case, so a compiler can warn when a new request is left out here.
    switch (line.request) {
    case CommandLine::Request::Play:
        return std::nullopt;
    case CommandLine::Request::Help:
        return CommandLineAnswer{std::string(kUsage), false, 0};
    case CommandLine::Request::Version:
        return CommandLineAnswer{std::string(kVersion) + '\n', false, 0};
    case CommandLine::Request::Mistake:
        // The mistake's own line comes first, then the hint, and the final 2 sets it apart from
        // the 0 of help and version.
        return CommandLineAnswer{line.mistake + '\n' + std::string(kHint) + '\n', true, 2};
    }
    return std::nullopt;
}

} // namespace zorp::launch
