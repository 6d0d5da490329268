#include "sound/worker_thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace zorp::sound {

namespace {

// How long ending waits for the work before leaving it behind.
constexpr auto kStopWait = std::chrono::milliseconds(300);
// Room for loading a sound library and running its main loop, whatever the stack limit.
constexpr std::size_t kWorkerStack = 1024 * 1024;

} // namespace

// Shared with the thread, which may outlive the WorkerThread.
struct WorkerThread::Ending {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

WorkerThread::WorkerThread(std::function<void()> work)
    : ending_(std::make_shared<Ending>()),
      thread_(kWorkerStack, [ending = ending_, work = std::move(work)] {
          work();
          const std::lock_guard lock(ending->mutex);
          ending->done = true;
          ending->ended.notify_all();
      }) {}

WorkerThread::~WorkerThread() {
    std::unique_lock lock(ending_->mutex);
    if (ending_->ended.wait_for(lock, kStopWait, [this] { return ending_->done; })) {
        lock.unlock();
        thread_.join();
    } else {
        thread_.detach();
    }
}

} // namespace zorp::sound
