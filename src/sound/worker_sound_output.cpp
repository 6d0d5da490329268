// The output on Linux desktops: a worker thread plays through the sound server, or through
// the sound device where no server answers.
#include "sound/alsa_playback.h"
#include "sound/held_problem.h"
#include "sound/one_shot_signal.h"
#include "sound/pulse_playback.h"
#include "sound/sound_output.h"
#include "sound/sound_requests.h"
#include "sound/worker_thread.h"

#include <chrono>
#include <memory>
#include <string>

namespace zorp::sound {

namespace {

// What the window's thread and the worker share; the worker may outlive the output.
struct WorkerState {
    SoundRequests requests;
    HeldProblem problem;
    OneShotSignal loaded;
    OneShotSignal settled;
};

// A library on a slow disk still loads well within this; start-up goes on after it regardless.
constexpr auto kLoadBound = std::chrono::milliseconds(2000);

const char *Reason(PlaybackEnd end) {
    switch (end) {
    case PlaybackEnd::NoServer:
        return "no sound server or sound device";
    case PlaybackEnd::NoAnswer:
        return "the sound server does not answer";
    case PlaybackEnd::Lost:
        return "the sound server went away";
    case PlaybackEnd::Stopped:
        break;
    }
    return nullptr;
}

void Work(WorkerState &state) {
    // The library loads first, while start-up waits, so nothing loads beside it; the worker
    // then goes on to connect without another word from a thread that may be asleep.
    PlaybackEnd end = PlayThroughPulse(state.requests, state.loaded, state.settled);
    // A server that took the connection is the system's way to play; the device's default
    // leads to that same server, so it is not tried then.
    if (end == PlaybackEnd::NoServer)
        end = PlayThroughAlsa(state.requests);
    if (const char *reason = Reason(end)) {
        state.requests.Close();
        state.problem.Tell(std::string("zorp: ") + reason + "; playing no sounds\n");
    }
}

class WorkerSoundOutput : public SoundOutput {
public:
    explicit WorkerSoundOutput(ConnectWhen connect)
        : state_(std::make_shared<WorkerState>()), worker_([state = state_] { Work(*state); }) {
        if (connect == ConnectWhen::Now)
            state_->settled.Tell();
    }

    // Asks the worker to return; worker_, which ends after this, waits for it a little.
    ~WorkerSoundOutput() override {
        state_->requests.Stop();
        state_->settled.Tell();
    }

    void Play(Samples samples) override { state_->requests.Post(samples); }

    void ReportProblems() override { state_->problem.StartTelling(); }

    void EnvironmentSettled() override { state_->settled.Tell(); }

    void WaitForLibrary() override { (void)state_->loaded.WaitFor(kLoadBound); }

private:
    std::shared_ptr<WorkerState> state_;
    WorkerThread worker_;
};

} // namespace

std::unique_ptr<SoundOutput> StartSoundOutput(ConnectWhen connect) {
    return std::make_unique<WorkerSoundOutput>(connect);
}

} // namespace zorp::sound
