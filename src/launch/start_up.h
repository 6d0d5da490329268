#pragma once

#include "launch/command_line.h"
#include "launch/session_end_signals.h"
#include "launch/window_system_loss.h"
#include "media/sound_player.h"
#include "sound/sound_output.h"
#include "ui/splash/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace zorp::launch {

// What the programs that start the game differ in: the game itself, its benchmarks' variants
// and the window tests all run the same start-up with pieces of their own.
struct StartupPieces {
    // Where the sounds go; made first, before the window system is opened.
    std::function<std::unique_ptr<sound::SoundOutput>()> soundOutput;
    // Opens the window system; the application it returns lives as long as the game.
    std::function<std::unique_ptr<QApplication>()> openWindowSystem;
    // Runs once the main window is built, before its start-up: what its watchers hook on to.
    std::function<void(ui::Zorp &)> windowBuilt = [](ui::Zorp &) {};
};

// The game's own pieces: the system's sound output, and the window system opened as the
// command line asks. `argc` is kept by the application, so it must outlive the game.
StartupPieces GamePieces(int &argc, char **argv, const CommandLine &line);

// What start-up made, alive until the program ends. The members end in the reverse order of
// their making: the windows before the application, the sound last.
struct StartedGame {
    std::unique_ptr<media::SoundPlayer> sound;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<ui::SplashWindow> splash;
    std::unique_ptr<ui::Zorp> zorp;
    std::unique_ptr<SessionEndSignals> sessionEnd;
    std::unique_ptr<WindowSystemLoss> windowSystemLoss;
};

// The start-up sequence, from the start sound to the main window shown. The event loop is the
// caller's to run.
StartedGame StartUp(StartupPieces pieces);

} // namespace zorp::launch
