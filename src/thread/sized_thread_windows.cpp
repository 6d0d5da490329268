/*
 * Runs a callable on a Windows thread with a requested stack size. The constructor passes
 * heap-held work to Run, which deletes it after the call, and keeps the thread handle in native_.
 * Either join or detach closes that handle and clears native_; destroying or assigning over an
 * object that still holds one ends the program.
 */
#include "thread/sized_thread.h"

#include <cerrno>
#include <exception>
#include <system_error>
#include <utility>

#include <windows.h>

#include <process.h>

namespace zorp::thread {

struct SizedThread::Native {
    HANDLE handle;
};

namespace {

unsigned __stdcall Run(void *work) {
    const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()> *>(work));
    (*owned)();
    return 0;
}

} // namespace

// The size is a reservation, as the program's own default stack is.
SizedThread::SizedThread(std::size_t stackBytes, std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    // _beginthreadex reports failure as 0 with the reason in errno, and leaves closing the handle
    // to its caller.
    const auto handle = reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, static_cast<unsigned>(stackBytes), Run, owned.get(),
                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (handle == nullptr)
        throw std::system_error(errno, std::generic_category(), "_beginthreadex");
    owned.release();
    native_ = std::make_unique<Native>(Native{handle});
}

// Out of line, where the handle is complete.
SizedThread::SizedThread() = default;

SizedThread::~SizedThread() {
    if (joinable())
        std::terminate();
}

SizedThread::SizedThread(SizedThread &&other) noexcept = default;

SizedThread &SizedThread::operator=(SizedThread &&other) noexcept {
    if (joinable())
        std::terminate();
    native_ = std::move(other.native_);
    return *this;
}

void SizedThread::join() {
    WaitForSingleObject(native_->handle, INFINITE);
    CloseHandle(native_->handle);
    native_.reset();
}

void SizedThread::detach() {
    // Closing the handle does not stop the thread, which runs on by itself.
    CloseHandle(native_->handle);
    native_.reset();
}

} // namespace zorp::thread
