#include "launch/main_stack.h"

namespace zorp::launch {

// The main thread's stack is the program's own, as it was linked, whatever started it.
int RunWithRoomyStack(const std::function<int()> &game) {
    return game();
}

} // namespace zorp::launch
