#pragma once

#include "thread/sized_thread.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace zorp::launch {

// Reads the system's font configuration on a thread of its own while the window system is
// being opened, then, once it is open, the toolkit's list of installed fonts while the splash
// waits for the screen: the main window's first text would otherwise wait for both.
class FontConfigurationLoad {
public:
    // `before` runs on the thread first: what the reading should not run beside. Throws
    // std::system_error when no thread can be had.
    explicit FontConfigurationLoad(const std::function<void()> &before = [] {});
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad &) = delete;
    FontConfigurationLoad &operator=(const FontConfigurationLoad &) = delete;

    // The window system is open: the toolkit's font list can be read now.
    void WindowSystemOpen();

    // Waits until the configuration, and the font list if the window system was open, have
    // been read; only the first call waits.
    void Wait();

private:
    void Read(const std::function<void()> &before);

    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    bool waited_ = false;
    thread::SizedThread thread_;
};

} // namespace zorp::launch
