/*
 * Runs a callable on a POSIX thread with a requested stack size. The constructor passes the work
 * on the heap to Run, which deletes it when done. The id in native_ marks a thread still owed a
 * join or detach; destroying or assigning over such an object ends the program.
 */
#include "thread/sized_thread.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include <limits.h>
#include <pthread.h>

namespace zorp::thread {

struct SizedThread::Native {
    pthread_t id;
};

namespace {

void *Run(void *work) {
    const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()> *>(work));
    (*owned)();
    return nullptr;
}

// Fails with the system's error, as std::thread does.
void Check(int error, const char *what) {
    if (error != 0)
        throw std::system_error(error, std::generic_category(), what);
}

} // namespace

SizedThread::SizedThread(std::size_t stackBytes, std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    pthread_attr_t attributes;
    Check(pthread_attr_init(&attributes), "pthread_attr_init");
    pthread_t id;
    // The system refuses sizes under its minimum, so they are raised: 0 becomes PTHREAD_STACK_MIN.
    int error = pthread_attr_setstacksize(&attributes,
                                          std::max<std::size_t>(stackBytes, PTHREAD_STACK_MIN));
    if (error == 0)
        error = pthread_create(&id, &attributes, Run, owned.get());
    pthread_attr_destroy(&attributes);
    Check(error, "pthread_create");
    // Only a started thread takes over the work; when Check throws above, `owned` still frees it.
    owned.release();
    native_ = std::make_unique<Native>(Native{id});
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
    // A failure throws before the reset, so the object stays joinable.
    Check(pthread_join(native_->id, nullptr), "pthread_join");
    native_.reset();
}

void SizedThread::detach() {
    Check(pthread_detach(native_->id), "pthread_detach");
    native_.reset();
}

} // namespace zorp::thread
