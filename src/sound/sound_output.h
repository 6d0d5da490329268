#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace zorp::sound {

// 8-bit unsigned mono samples at 44,100 per second, as the built-in waves hold them.
using Samples = std::span<const std::uint8_t>;
constexpr unsigned kSampleRate = 44100;

// Where the sounds go. Play only hands the samples to a worker thread and returns at once;
// sounds that overlap are mixed and each plays whole. The samples must stay in place while
// the output lives.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Play(Samples samples) = 0;
    // Until this is called a worker keeps its one line to itself, so a program that ends
    // before its window opens says only why it ends.
    virtual void ReportProblems() {}
    // Tells an output started with ConnectWhen::Settled that start-up no longer changes the
    // environment, which the sound library reads as it connects; returns once its worker runs.
    virtual void EnvironmentSettled() {}
};

enum class ConnectWhen {
    Now,
    // Connects only once told the environment is settled; loads the library then, unless
    // LoadSoundLibrary has.
    Settled,
};

// Loads the system's sound library and looks up its functions on the calling thread, once in
// the run; the outputs then find it loaded. Start-up does this where nothing loads beside it.
void LoadSoundLibrary();

// The system's own output, its worker started at once. When no sound can be played the
// game is silent, and says so in one line on standard error.
std::unique_ptr<SoundOutput> StartSoundOutput(ConnectWhen connect = ConnectWhen::Now);

} // namespace zorp::sound
