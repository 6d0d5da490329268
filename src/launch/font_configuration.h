#pragma once

#include <thread>

namespace zorp::launch {

// Reads the system's font configuration on a thread of its own while the window system is
// being opened: the splash's first text would otherwise wait for it. The toolkit finds the
// configuration loaded and reads it no more.
class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad &) = delete;
    FontConfigurationLoad &operator=(const FontConfigurationLoad &) = delete;

    // Waits until the configuration has been read; only the first call waits.
    void Wait();

private:
    std::thread thread_;
};

} // namespace zorp::launch
