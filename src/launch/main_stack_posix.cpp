#include "launch/main_stack.h"

#include "launch/start_memory.h"
#include "thread/sized_thread.h"

#include <cstddef>
#include <system_error>

#include <sys/resource.h>

namespace zorp::launch {

namespace {

// The usual limit, which the game is run and measured under.
constexpr rlim_t kRoomyStack = 8 * 1024 * 1024;

// Whether the main thread may grow to the usual size, raising the soft limit towards the
// hard one where that is all it takes.
bool MainStackRoomy() {
    rlimit stack = {};
    if (::getrlimit(RLIMIT_STACK, &stack) != 0 || stack.rlim_cur == RLIM_INFINITY ||
        stack.rlim_cur >= kRoomyStack)
        return true;
    stack.rlim_cur = stack.rlim_max == RLIM_INFINITY || stack.rlim_max >= kRoomyStack
                         ? kRoomyStack
                         : stack.rlim_max;
    return ::setrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur >= kRoomyStack;
}

} // namespace

int RunWithRoomyStack(const std::function<int()> &game) {
    if (MainStackRoomy())
        return game();
    int status = 1;
    try {
        thread::SizedThread roomy(kRoomyStack, [&game, &status] { status = game(); });
        roomy.join();
    } catch (const std::system_error &) {
        EndForWantOfMemory();
    }
    return status;
}

} // namespace zorp::launch
