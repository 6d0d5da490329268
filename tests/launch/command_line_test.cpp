/*
 * Checks how the arguments are turned into one request: play, help, version or a mistake with its
 * message. Each case is built into an argument array like the one main receives and read by
 * ReadCommandLine. The platform and display values are reported back, while Qt's other options are
 * accepted along with their values.
 */
#include "launch/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorp::launch {
namespace {

using Request = CommandLine::Request;

struct Case {
    std::vector<const char *> arguments; // after the program's name
    Request request;
    // The empty defaults let a case name just what it expects; fields left out are still checked
    // to be empty.
    std::string mistake = {};
    std::string platform = {};
    std::string display = {};
};

std::string Shown(const std::vector<const char *> &arguments) {
    std::string shown = "zorp";
    for (const char *argument : arguments)
        shown += std::string(" ") + argument;
    return shown;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. A
// failure then shows the command line.
void PrintTo(const Case &c, std::ostream *out) {
    *out << Shown(c.arguments);
}

class ReadCommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(ReadCommandLineTest, TellsWhatIsAskedFor) {
    const Case &c = GetParam();
    std::vector<const char *> argv = {"zorp"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // The array ends in a null pointer as main's does, and the count passed below leaves it out.
    argv.push_back(nullptr);

    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()) - 1, argv.data());

    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(line.mistake, c.mistake);
    EXPECT_EQ(line.platform, c.platform);
    EXPECT_EQ(line.display, c.display);
}

const Case kCases[] = {
    {{}, Request::Play},
    {{"--help"}, Request::Help},
    {{"-h"}, Request::Help},
    {{"--version"}, Request::Version},
    // Qt's own options, with one dash or two, their values taken with them.
    {{"-platform", "offscreen"}, Request::Play, "", "offscreen"},
    {{"--platform", "xcb", "-display", ":3"}, Request::Play, "", "xcb", ":3"},
    {{"-style", "fusion", "-stylesheet=a.qss", "-reverse", "--nograb"}, Request::Play},
    {{"-geometry", "472x350", "-session", "1234_5", "-qmljsdebugger=port:3768"}, Request::Play},
    {{"-platform", "offscreen", "--version"}, Request::Version, "", "offscreen"},
    // A value that looks like an option is still the value, as Qt reads it.
    {{"-title", "--help"}, Request::Play},
    // Mistakes: the first one is named.
    {{"--bogus"}, Request::Mistake, "zorp: unknown option '--bogus'"},
    {{"-platform", "offscreen", "-x", "--help"}, Request::Mistake, "zorp: unknown option '-x'"},
    {{"-"}, Request::Mistake, "zorp: unknown option '-'"},
    {{"--help=yes"}, Request::Mistake, "zorp: unknown option '--help=yes'"},
    {{"board.zrp"}, Request::Mistake, "zorp: unexpected argument 'board.zrp'"},
    {{"-platform"}, Request::Mistake, "zorp: option '-platform' needs a value"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, ReadCommandLineTest, testing::ValuesIn(kCases));

} // namespace
} // namespace zorp::launch
