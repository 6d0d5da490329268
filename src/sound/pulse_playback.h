#pragma once

#include "sound/one_shot_signal.h"
#include "sound/playback_end.h"
#include "sound/sound_requests.h"

#include <memory>
#include <mutex>

namespace zorp::sound {

// The sound server's client library, opened and its functions looked up once in the run, by
// the first thread that asks: start-up, where nothing loads beside it, or else the worker.
class PulseLibraryLoad {
public:
    PulseLibraryLoad();
    ~PulseLibraryLoad();
    PulseLibraryLoad(const PulseLibraryLoad &) = delete;
    PulseLibraryLoad &operator=(const PulseLibraryLoad &) = delete;

    // Returns once the library is loaded or known to be missing.
    void Load();

    // The functions looked up, as the library names them.
    struct Functions;

private:
    friend PlaybackEnd PlayThroughPulse(SoundRequests &, OneShotSignal &);

    std::once_flag once_;
    std::unique_ptr<Functions> functions_;
    bool found_ = false;
};

// The run's one load of the library; kept for the rest of the run, as a worker left behind at
// the end may still be using it.
PulseLibraryLoad &ThePulseLibrary();

// On the worker: waits until `settled` is told, loads the library unless that is done,
// connects with a short timeout and plays every request on a stream of its own, until told to
// stop or the server fails. Requests that come while it connects wait for the connection.
PlaybackEnd PlayThroughPulse(SoundRequests &requests, OneShotSignal &settled);

} // namespace zorp::sound
