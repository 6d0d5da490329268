#include "launch/command_line.h"
#include "launch/open_application.h"
#include "ui/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>

#include <iostream>

int main(int argc, char *argv[]) {
    // Help, version and mistakes are answered before anything else happens.
    const zorp::launch::CommandLine line = zorp::launch::ReadCommandLine(argc, argv);
    if (const auto status = zorp::launch::AnswerCommandLine(line, std::cout, std::cerr))
        return *status;

    const auto application = zorp::launch::OpenApplication(argc, argv, line);
    zorp::ui::SplashWindow splash;
    zorp::ui::Zorp zorp;
    zorp.Startup(splash);
    return QApplication::exec();
}
