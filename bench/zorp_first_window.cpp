// The game's own start-up, as src/main.cpp runs it, ending at the first paint of the
// main window.
#include "launch/font_configuration.h"
#include "media/sound_player.h"
#include "quit_on_first_paint.h"
#include "ui/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    zorp::media::SoundPlayer sound;
    sound.Play(zorp::Sound::StartSound);

    zorp::launch::FontConfigurationLoad fonts;
    QApplication app(argc, argv);
    fonts.Wait();
    zorp::ui::SplashWindow splash;
    zorp::ui::ShowSplash(splash);
    zorp::ui::Zorp zorp(sound);
    zorp::bench::QuitOnFirstPaint quit(zorp);
    zorp.Startup(splash);
    return QApplication::exec();
}
