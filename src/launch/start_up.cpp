#include "launch/start_up.h"

#include "launch/failed_write_signals.h"
#include "launch/font_configuration.h"
#include "launch/open_application.h"

namespace zorp::launch {

namespace {

// Enough for the sound library from the page cache; on a cold start the fonts wait less than all.
constexpr auto kSoundLibraryWait = std::chrono::milliseconds(20);

} // namespace

StartupPieces GamePieces(int &argc, char **argv, const CommandLine &line) {
    StartupPieces pieces;
    pieces.soundOutput = sound::StartSoundOutput;
    pieces.openWindowSystem = [&argc, argv, line] { return OpenApplication(argc, argv, line); };
    return pieces;
}

StartedGame StartUp(StartupPieces pieces) {
    IgnoreFailedWriteSignals();
    StartedGame game;
    // The start sound is the first step of start-up: asked for before the toolkit starts,
    // its worker loads the sound library beside it.
    game.sound = std::make_unique<media::SoundPlayer>(pieces.soundOutput());
    game.sound->Play(Sound::StartSound);

    // The font configuration is read once the sound library is loaded: its files mapped
    // beside the library's slowed both, and it is read long before the toolkit is up.
    FontConfigurationLoad fonts(
        [sound = game.sound.get()] { sound->WaitForLibrary(kSoundLibraryWait); });
    game.application = pieces.openWindowSystem();
    if (game.application)
        fonts.WindowSystemOpen();
    game.sound->ReportProblems();
    // The splash is a picture and needs no font: it is on the screen, drawn, while the font
    // configuration is still being read, and the main window is built behind it.
    game.splash = std::make_unique<ui::SplashWindow>();
    ui::ShowSplash(*game.splash);
    fonts.Wait();
    game.zorp = std::make_unique<ui::Zorp>(*game.sound);
    pieces.windowBuilt(*game.zorp);
    // A logout, a closed terminal or Ctrl+C saves the settings as a confirmed quit does; the
    // signals are caught from before start-up and acted on once the settings are in place.
    game.sessionEnd = std::make_unique<SessionEndSignals>();
    QObject::connect(game.sessionEnd.get(), &SessionEndSignals::Received, game.zorp.get(),
                     &ui::Zorp::SaveForSessionEnd);
    game.zorp->Startup(*game.splash);
    game.sessionEnd->Listen();
    // A window system that goes away saves the settings likewise, now that they are read.
    game.windowSystemLoss = std::make_unique<WindowSystemLoss>(
        [zorp = game.zorp.get()] { zorp->SaveForLostWindowSystem(); });
    return game;
}

} // namespace zorp::launch
