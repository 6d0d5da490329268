#include "launch/start_up.h"

#include "launch/accessibility_buses.h"
#include "launch/failed_write_signals.h"
#include "launch/font_configuration.h"
#include "launch/open_application.h"
#include "launch/start_memory.h"

#include <chrono>
#include <cstdio>
#include <new>
#include <system_error>
#include <utility>

namespace zorp::launch {

namespace {

// Enough for the sound library from the page cache; on a cold start the fonts wait less than all.
constexpr auto kSoundLibraryWait = std::chrono::milliseconds(20);
// A session bus on the same machine answers in milliseconds; one that has not answered by
// then is stopped, and the game starts without it rather than late.
constexpr std::chrono::milliseconds kBusWait{1500};

void BypassSilentBuses() {
    const SilentBus silent = FindSilentBus(kBusWait);
    if (silent == SilentBus::None)
        return;
    std::fputs(silent == SilentBus::Session
                   ? "zorp: the session bus does not answer; starting without accessibility\n"
                   : "zorp: the accessibility bus does not answer; starting without "
                     "accessibility\n",
               stderr);
    BypassSilentBus(silent);
}

StartedGame StartAll(StartupPieces pieces);

} // namespace

StartupPieces GamePieces(int &argc, char **argv, const CommandLine &line) {
    StartupPieces pieces;
    pieces.soundOutput = [] { return sound::StartSoundOutput(sound::ConnectWhen::Settled); };
    pieces.openWindowSystem = [&argc, argv, line] { return OpenApplication(argc, argv, line); };
    return pieces;
}

StartedGame StartUp(StartupPieces pieces) {
    // From the first moment: a save may matter as soon as start-up could be kept waiting.
    CatchSessionEndSignals();
    IgnoreFailedWriteSignals();
    if (!EnoughMemoryToStart())
        EndForWantOfMemory();
    try {
        return StartAll(std::move(pieces));
    } catch (const std::bad_alloc &) {
        EndForWantOfMemory();
    } catch (const std::system_error &) {
        // A thread that could not be had.
        EndForWantOfMemory();
    }
}

namespace {

StartedGame StartAll(StartupPieces pieces) {
    StartedGame game;
    // The start sound is the first step of start-up: asked for before the toolkit starts,
    // its worker loads the sound library beside the bus probe and the toolkit.
    game.sound = std::make_unique<media::SoundPlayer>(pieces.soundOutput());
    game.sound->Play(Sound::StartSound);
    // The way past a silent bus is through the environment. Meanwhile the worker only loads
    // its library; its connection, which reads the environment, waits until this is done.
    BypassSilentBuses();
    game.sound->EnvironmentSettled();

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

} // namespace

} // namespace zorp::launch
