#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zorp::sound {

// A word told once from one thread to those that wait for it, such as the worker's that its
// sound library is loaded and its functions looked up (or given up on).
class OneShotSignal {
public:
    void Tell() {
        const std::lock_guard lock(mutex_);
        told_once_ = true;
        told_.notify_all();
    }

    // True when told within `bound`.
    bool WaitFor(std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        return told_.wait_for(lock, bound, [this] { return told_once_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable told_;
    bool told_once_ = false;
};

} // namespace zorp::sound
