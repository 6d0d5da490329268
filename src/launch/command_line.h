#pragma once

#include <optional>
#include <string>

namespace zorp::launch {

// What the command line asks for. The game has no options of its own beyond --help and
// --version; Qt's own options are recognised so that they reach QApplication untouched.
struct CommandLine {
    enum class Request { Play, Help, Version, Mistake };
    Request request = Request::Play;
    std::string mistake;  // for a Mistake: what was wrong, as one line
    std::string platform; // the value of -platform, empty when not given
    std::string display;  // the value of -display, empty when not given
};

CommandLine ReadCommandLine(int argc, const char *const argv[]);

// The answer to help, version or a mistake: the text, where it goes and the exit status.
struct CommandLineAnswer {
    std::string text;
    bool toErrors = false; // standard error rather than standard output
    int status = 0;
};

// Nothing when the game is to start.
std::optional<CommandLineAnswer> AnswerCommandLine(const CommandLine &line);

} // namespace zorp::launch
