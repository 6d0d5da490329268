/*
 * Runs work on SizedThread objects and checks the stack the work gets, then joining, detaching,
 * moving and a start that fails. The work measures its own stack from inside through
 * CurrentStackBytes, which is defined per platform, and its result is compared with the size asked
 * for.
 */
#include "thread/sized_thread_test.h"

#include "platform_skip.h"
#include "thread/sized_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <system_error>

namespace {

using zorp::thread::SizedThread;

constexpr std::size_t kKiB = 1024;

// Below, near and well above the usual default of 8 MiB, which a thread that ignored the size
// would get.
class SizedThreadStack : public testing::TestWithParam<std::size_t> {};

TEST_P(SizedThreadStack, WorkRunsOnAStackOfAtLeastTheAskedSize) {
    std::size_t seen = 0;
    SizedThread thread(GetParam(), [&seen] { seen = zorp::test::CurrentStackBytes(); });
    ASSERT_TRUE(thread.joinable());
    // Until join returns, seen belongs to the other thread; reading it earlier would be a data
    // race.
    thread.join();
    EXPECT_FALSE(thread.joinable());
    EXPECT_GE(seen, GetParam());
}

// The POSIX stack-limit test names Sizes/SizedThreadStack.* in its filter, so renaming either part
// here alone would leave the table out of that run.
INSTANTIATE_TEST_SUITE_P(Sizes, SizedThreadStack,
                         testing::Values(256 * kKiB, 4096 * kKiB, 32768 * kKiB));

TEST(SizedThread, DetachedWorkRunsToItsEnd) {
    std::promise<void> ran;
    std::future<void> done = ran.get_future();
    SizedThread thread(256 * kKiB, [&ran] { ran.set_value(); });
    thread.detach();
    EXPECT_FALSE(thread.joinable());
    // A detached thread cannot be joined, so the future is what tells that the work has run.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

TEST(SizedThread, MovingHandsOverTheThread) {
    EXPECT_FALSE(SizedThread().joinable());
    bool ran = false;
    SizedThread first(256 * kKiB, [&ran] { ran = true; });
    SizedThread second(std::move(first));
    EXPECT_FALSE(first.joinable());
    ASSERT_TRUE(second.joinable());
    SizedThread third;
    third = std::move(second);
    EXPECT_FALSE(second.joinable());
    ASSERT_TRUE(third.joinable());
    third.join();
    EXPECT_TRUE(ran);
}

// As std::thread fails; the work is let go of, never run.
TEST(SizedThread, AStackThatCannotBeHadThrowsAndLetsGoOfTheWork) {
    ZORP_POSIX_ONLY("_beginthreadex takes the size in 32 bits, all of which a 64-bit process "
                    "can reserve");
    auto work = std::make_shared<int>(0);
    EXPECT_THROW(SizedThread(SIZE_MAX / 2, [work] { *work = 1; }), std::system_error);
    // The lambda held a second reference, so a count back at 1 shows that its copy was destroyed.
    EXPECT_EQ(work.use_count(), 1);
    EXPECT_EQ(*work, 0);
}

} // namespace
