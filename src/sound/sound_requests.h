#pragma once

#include "sound/sound_output.h"

#include <mutex>
#include <vector>

namespace zorp::sound {

// The sounds asked for and not yet taken by the worker, and whether it is to stop. The
// window's thread posts under a lock held for a push only; the worker waits on WakeFd.
class SoundRequests {
public:
    SoundRequests();
    ~SoundRequests();
    SoundRequests(const SoundRequests &) = delete;
    SoundRequests &operator=(const SoundRequests &) = delete;

    void Post(Samples samples);
    void Stop();
    // From the worker, when nothing can be played: what comes later is dropped at once.
    void Close();

    // For the worker: readable while requests wait or a stop was asked for.
    int WakeFd() const { return wakeFd_; }
    // Everything posted so far; clears the wake-up.
    std::vector<Samples> Take();
    bool Stopping();

private:
    void Wake();

    int wakeFd_ = -1;
    std::mutex mutex_;
    std::vector<Samples> waiting_;
    bool stopping_ = false;
    bool closed_ = false;
};

} // namespace zorp::sound
