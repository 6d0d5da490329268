// A word between threads, such as the worker's that its sound library is loaded: waited for no
// longer than asked.
#include "sound/one_shot_signal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

TEST(OneShotSignalTest, UntoldWaitsItsBoundAndTellingEndsAWaitEarly) {
    zorp::sound::OneShotSignal loaded;
    Clock::time_point start = Clock::now();
    EXPECT_FALSE(loaded.WaitFor(30ms));
    EXPECT_GE(Clock::now() - start, 30ms);

    start = Clock::now();
    std::thread worker([&] {
        std::this_thread::sleep_for(20ms);
        loaded.Tell();
    });
    EXPECT_TRUE(loaded.WaitFor(10s));
    EXPECT_LT(Clock::now() - start, 5s);
    worker.join();
    // Told once, it stays told.
    EXPECT_TRUE(loaded.WaitFor(0ms));
}

} // namespace
