#include "launch/command_line.h"
#include "launch/font_configuration.h"
#include "launch/open_application.h"
#include "media/sound_player.h"
#include "ui/session_end_signals.h"
#include "ui/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>

#include <iostream>

int main(int argc, char *argv[]) {
    // Help, version and mistakes are answered before anything else happens.
    const zorp::launch::CommandLine line = zorp::launch::ReadCommandLine(argc, argv);
    if (const auto status = zorp::launch::AnswerCommandLine(line, std::cout, std::cerr))
        return *status;

    // The start sound is the first step of start-up: asked for before the toolkit starts,
    // its worker loads the sound library beside it.
    zorp::media::SoundPlayer sound;
    sound.Play(zorp::Sound::StartSound);

    zorp::launch::FontConfigurationLoad fonts;
    const auto application = zorp::launch::OpenApplication(argc, argv, line);
    sound.ReportProblems();
    // The splash is a picture and needs no font: it is on the screen, drawn, while the font
    // configuration is still being read, and the main window is built behind it.
    zorp::ui::SplashWindow splash;
    zorp::ui::ShowSplash(splash);
    fonts.Wait();
    zorp::ui::Zorp zorp(sound);
    // A logout, a closed terminal or Ctrl+C saves the settings as a confirmed quit does; the
    // signals are caught from before start-up and acted on once the settings are in place.
    zorp::ui::SessionEndSignals sessionEnd;
    QObject::connect(&sessionEnd, &zorp::ui::SessionEndSignals::Received, &zorp,
                     &zorp::ui::Zorp::SaveForSessionEnd);
    zorp.Startup(splash);
    sessionEnd.Listen();
    return QApplication::exec();
}
