#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zorp::sound {

// Told by the worker once its sound library is loaded and its functions looked up, or once it
// gave up on them: what maps many files can wait for it, so as not to slow that loading.
class LibraryLoaded {
public:
    void Tell() {
        const std::lock_guard lock(mutex_);
        loaded_ = true;
        told_.notify_all();
    }

    // True when told within `bound`.
    bool WaitFor(std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        return told_.wait_for(lock, bound, [this] { return loaded_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable told_;
    bool loaded_ = false;
};

} // namespace zorp::sound
