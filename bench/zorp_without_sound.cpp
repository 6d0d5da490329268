// The game's own start-up with its sound left out: the sound player plays into nothing, and
// no worker starts. Set beside the game, it shows what the sound costs the windows.
#include "launch/font_configuration.h"
#include "media/sound_player.h"
#include "ui/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>

namespace {

class NoSound : public zorp::sound::SoundOutput {
public:
    void Play(zorp::sound::Samples) override {}
};

} // namespace

int main(int argc, char *argv[]) {
    zorp::media::SoundPlayer sound(std::make_unique<NoSound>());
    sound.Play(zorp::Sound::StartSound);

    zorp::launch::FontConfigurationLoad fonts;
    QApplication app(argc, argv);
    fonts.Wait();
    zorp::ui::SplashWindow splash;
    zorp::ui::ShowSplash(splash);
    zorp::ui::Zorp zorp(sound);
    zorp.Startup(splash);
    return QApplication::exec();
}
