// The game's own start-up with its sound left out: the sound player plays into nothing, and
// no worker starts. Set beside the game, it shows what the sound costs the windows.
#include "launch/command_line.h"
#include "launch/start_up.h"

#include <QApplication>

namespace {

class NoSound : public zorp::sound::SoundOutput {
public:
    void Play(zorp::sound::Samples) override {}
};

} // namespace

int main(int argc, char *argv[]) {
    zorp::launch::StartupPieces pieces =
        zorp::launch::GamePieces(argc, argv, zorp::launch::ReadCommandLine(argc, argv));
    pieces.soundOutput = [] { return std::make_unique<NoSound>(); };
    const zorp::launch::StartedGame game = zorp::launch::StartUp(std::move(pieces));
    return QApplication::exec();
}
