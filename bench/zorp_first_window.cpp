// The game's own start-up, as src/main.cpp runs it, ending at the first paint of the
// main window.
#include "launch/command_line.h"
#include "launch/start_up.h"
#include "quit_on_first_paint.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    zorp::launch::StartupPieces pieces =
        zorp::launch::GamePieces(argc, argv, zorp::launch::ReadCommandLine(argc, argv));
    pieces.windowBuilt = [](zorp::ui::Zorp &zorp) { new zorp::bench::QuitOnFirstPaint(zorp); };
    const zorp::launch::StartedGame game = zorp::launch::StartUp(std::move(pieces));
    return QApplication::exec();
}
