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
    OneShotSignal running;
    OneShotSignal settled;
};

// A thread just made may wait for the processor of the one that made it, which start-up keeps
// busy: the word that the environment is settled waits until the worker runs, and so reaches
// a thread that waits for it, which wakes at once, rather than one still waiting to start.
constexpr auto kRunningBound = std::chrono::milliseconds(1000);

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
    state.running.Tell();
    PlaybackEnd end = PlayThroughPulse(state.requests, state.settled);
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

    void EnvironmentSettled() override {
        (void)state_->running.WaitFor(kRunningBound);
        state_->settled.Tell();
    }

private:
    std::shared_ptr<WorkerState> state_;
    WorkerThread worker_;
};

} // namespace

void LoadSoundLibrary() {
    LoadPulseLibrary();
}

std::unique_ptr<SoundOutput> StartSoundOutput(ConnectWhen connect) {
    return std::make_unique<WorkerSoundOutput>(connect);
}

} // namespace zorp::sound
