#include "sound/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Work that returns once released, and says when it has; after 3 s it returns anyway, so an
// ending that waits for ever shows as one that waited too long.
struct Gate {
    std::atomic<bool> open = false;
    std::atomic<bool> returned = false;
};

void WaitAt(Gate &gate) {
    const auto giveUp = Clock::now() + 3s;
    while (!gate.open && Clock::now() < giveUp)
        std::this_thread::sleep_for(5ms);
    gate.returned = true;
}

// Ending waits for work that returns in time, so what it shares is finished with.
TEST(WorkerThread, EndingWaitsForWorkThatReturnsInTime) {
    auto gate = std::make_shared<Gate>();
    std::optional<zorp::sound::WorkerThread> worker(std::in_place, [gate] { WaitAt(*gate); });
    std::thread opener([gate] {
        std::this_thread::sleep_for(100ms);
        gate->open = true;
    });
    worker.reset();
    EXPECT_TRUE(gate->returned);
    opener.join();
}

// Work stuck past the wait is left behind; it still has what it shares once it goes on.
TEST(WorkerThread, EndingLeavesStuckWorkBehindAfterTheWait) {
    auto gate = std::make_shared<Gate>();
    std::optional<zorp::sound::WorkerThread> worker(std::in_place, [gate] { WaitAt(*gate); });
    const auto ending = Clock::now();
    worker.reset();
    const auto waited = Clock::now() - ending;
    EXPECT_GE(waited, 250ms);
    EXPECT_LT(waited, 2s);
    EXPECT_FALSE(gate->returned);
    gate->open = true;
    const auto deadline = Clock::now() + 10s;
    while (!gate->returned && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(gate->returned);
}

} // namespace
