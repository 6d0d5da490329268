#pragma once

#include <optional>
#include <ostream>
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

// Answers help, version and mistakes on the given streams and returns the exit status;
// nothing when the game is to start.
std::optional<int> AnswerCommandLine(const CommandLine &line, std::ostream &out, std::ostream &err);

} // namespace zorp::launch
