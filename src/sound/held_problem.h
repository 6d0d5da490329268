#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace zorp::sound {

// The one line about playing no sounds, which a worker may find before the window system is
// open: it is held until then, so a program that ends before its window opens says only why.
class HeldProblem {
public:
    // From the worker: the line goes out now, or when telling starts.
    void Tell(std::string line) {
        const std::lock_guard lock(mutex_);
        if (telling_)
            Write(line);
        else
            untold_ = std::move(line);
    }

    // From the window's thread, once problems may be told.
    void StartTelling() {
        const std::lock_guard lock(mutex_);
        telling_ = true;
        if (!untold_.empty())
            Write(std::exchange(untold_, {}));
    }

private:
    static void Write(const std::string &line) { std::fputs(line.c_str(), stderr); }

    std::mutex mutex_;
    bool telling_ = false;
    std::string untold_;
};

} // namespace zorp::sound
