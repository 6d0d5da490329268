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
    // environment, which the sound library reads as it connects.
    virtual void EnvironmentSettled() {}
    // Returns once the worker has loaded the system's sound library and looked up its functions
    // (or found it missing), or after a bound: start-up waits, so that nothing loads beside it.
    virtual void WaitForLibrary() {}
};

enum class ConnectWhen {
    Now,
    // Loads the library at once, but connects only once told the environment is settled.
    Settled,
};

// The system's own output, its worker started at once. When no sound can be played the
// game is silent, and says so in one line on standard error.
std::unique_ptr<SoundOutput> StartSoundOutput(ConnectWhen connect = ConnectWhen::Now);

} // namespace zorp::sound
