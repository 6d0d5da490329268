#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace zorp::thread {

// A thread with a stack of the size its work needs. std::thread takes the system's default,
// which on POSIX follows the stack limit the program was started under: 64 KiB under
// `ulimit -s 64`, too little for parsing the font configuration. Like std::thread, it throws
// std::system_error when the system cannot give a thread, and must be joined or detached
// before it ends.
class SizedThread {
public:
    SizedThread();
    SizedThread(std::size_t stackBytes, std::function<void()> work);
    ~SizedThread();
    SizedThread(SizedThread &&other) noexcept;
    SizedThread &operator=(SizedThread &&other) noexcept;
    SizedThread(const SizedThread &) = delete;
    SizedThread &operator=(const SizedThread &) = delete;

    bool joinable() const { return native_ != nullptr; }
    void join();
    void detach();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

} // namespace zorp::thread
