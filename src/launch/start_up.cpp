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

// A session bus on the same machine answers in milliseconds; one that has not answered by
// then is stopped, and the game starts without it rather than late.
constexpr std::chrono::milliseconds kBusWait{1500};

void BypassSilentBuses(BusProbe &probe) {
    const SilentBus silent = probe.Wait(kBusWait);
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
    // The start sound is the first step of start-up, as in a program that does nothing else:
    // the buses are asked, and the worker loads the sound library while their answers come.
    BusProbe probe;
    std::unique_ptr<sound::SoundOutput> output = pieces.soundOutput();
    sound::SoundOutput &sound = *output;
    // The way past a silent bus is through the environment; the worker connects, which reads
    // it, once this is done. Under a limit of the address space the window comes first: the
    // sound's pool of memory, taken first, left the toolkit too little to start.
    BypassSilentBuses(probe);
    const bool windowFirst = AddressSpaceLimited();
    if (!windowFirst)
        sound.EnvironmentSettled();
    // Nothing loads beside the library (anything that maps files beside the loading slowed
    // both); the start sound is asked for while the worker connects.
    sound.WaitForLibrary();
    game.sound = std::make_unique<media::SoundPlayer>(std::move(output));
    game.sound->Play(Sound::StartSound);

    // The font configuration is read beside the toolkit's start, long before it is asked for.
    FontConfigurationLoad fonts;
    game.application = pieces.openWindowSystem();
    if (game.application)
        fonts.WindowSystemOpen();
    if (windowFirst)
        sound.EnvironmentSettled();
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
