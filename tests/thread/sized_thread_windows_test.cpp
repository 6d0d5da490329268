// The stack as Windows reserves it.
#include "thread/sized_thread_test.h"

#include "platform_skip.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace zorp::test {

// Counts the whole reserved range, from its lowest address to its top, not just the part committed
// so far, which grows with use.
std::size_t CurrentStackBytes() {
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return static_cast<std::size_t>(high - low);
}

namespace {

TEST(SizedThreadUnderAStackLimit, WorkRunsOnAStackOfAtLeastTheAskedSize) {
    ZORP_POSIX_ONLY("Windows threads take no size from a stack limit");
}

} // namespace

} // namespace zorp::test
