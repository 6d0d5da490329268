#pragma once

#include "thread/sized_thread.h"

#include <functional>
#include <memory>

namespace zorp::sound {

// The thread a sound output plays on. Ending it waits up to 300 ms for the work to return and
// then leaves it behind: a worker stuck in a system call must not keep the program from
// ending. So the work may outlive its output, and holds what it shares with it itself.
class WorkerThread {
public:
    // Starts `work` at once; throws std::system_error when no thread can be had.
    explicit WorkerThread(std::function<void()> work);
    // By now the owner has asked the work to return: as a member, this ends after the
    // owner's destructor body.
    ~WorkerThread();

    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

private:
    struct Ending;

    std::shared_ptr<Ending> ending_;
    thread::SizedThread thread_;
};

} // namespace zorp::sound
