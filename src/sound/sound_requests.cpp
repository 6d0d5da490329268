/*
 * Carries sound requests and a stop flag from the posting thread to the worker. The mutex guards
 * the queue and flags; an eventfd, written after a post or a stop, wakes the worker.
 */
#include "sound/sound_requests.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace zorp::sound {

SoundRequests::SoundRequests() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SoundRequests::~SoundRequests() {
    if (wakeFd_ >= 0)
        close(wakeFd_);
}

void SoundRequests::Post(Samples samples) {
    {
        const std::lock_guard lock(mutex_);
        if (closed_)
            return;
        waiting_.push_back(samples);
    }
    Wake();
}

void SoundRequests::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
}

void SoundRequests::Close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    waiting_.clear();
}

void SoundRequests::Wake() {
    const std::uint64_t one = 1;
    // Never blocks: the counter is far from full, and a failed write still leaves it readable.
    [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
}

std::vector<Samples> SoundRequests::Take() {
    // Cleared before the queue is swapped: a post landing in between costs at most one empty
    // wake-up, while the other order could lose its wake-up.
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read_ = read(wakeFd_, &count, sizeof count);
    const std::lock_guard lock(mutex_);
    std::vector<Samples> taken;
    taken.swap(waiting_);
    // Keeps the descriptor readable after a stop, however often this is called.
    if (stopping_)
        Wake();
    return taken;
}

bool SoundRequests::Stopping() {
    const std::lock_guard lock(mutex_);
    return stopping_;
}

} // namespace zorp::sound
