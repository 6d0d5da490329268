#include "media/sound_player.h"
#include "ui/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // The start sound is the first step of start-up: asked for before the toolkit starts,
    // its worker loads the sound library beside it.
    zorp::media::SoundPlayer sound;
    sound.Play(zorp::Sound::StartSound);

    QApplication app(argc, argv);
    zorp::ui::SplashWindow form2;
    zorp::ui::Zorp zorp(sound);
    zorp.Startup(form2);
    return QApplication::exec();
}
