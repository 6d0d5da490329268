#include "launch/command_line.h"
#include "launch/main_stack.h"
#include "launch/standard_descriptors.h"
#include "launch/start_up.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    zorp::launch::OpenClosedStandardDescriptors();
    // Help, version and mistakes are answered before anything else happens.
    const zorp::launch::CommandLine line = zorp::launch::ReadCommandLine(argc, argv);
    // Written with stdio: the C++ streams would set up all their locales for these few lines.
    if (const auto answer = zorp::launch::AnswerCommandLine(line)) {
        std::fputs(answer->text.c_str(), answer->toErrors ? stderr : stdout);
        return answer->status;
    }

    return zorp::launch::RunWithRoomyStack([&argc, argv, &line] {
        const zorp::launch::StartedGame game =
            zorp::launch::StartUp(zorp::launch::GamePieces(argc, argv, line));
        return QApplication::exec();
    });
}
