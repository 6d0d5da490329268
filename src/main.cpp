#include "launch/command_line.h"
#include "launch/standard_descriptors.h"
#include "launch/start_up.h"

#include <QApplication>

#include <iostream>

int main(int argc, char *argv[]) {
    zorp::launch::OpenClosedStandardDescriptors();
    // Help, version and mistakes are answered before anything else happens.
    const zorp::launch::CommandLine line = zorp::launch::ReadCommandLine(argc, argv);
    if (const auto status = zorp::launch::AnswerCommandLine(line, std::cout, std::cerr))
        return *status;

    const zorp::launch::StartedGame game =
        zorp::launch::StartUp(zorp::launch::GamePieces(argc, argv, line));
    return QApplication::exec();
}
