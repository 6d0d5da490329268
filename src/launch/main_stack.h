#pragma once

#include <functional>

namespace zorp::launch {

// Runs `game` and returns its status, on the main thread where the stack limit lets it grow
// as far as the toolkit's text drawing goes, else on a thread with a stack of that size: under
// `ulimit -s 64` the main thread's own would overflow in the font library. A thread that
// cannot be had ends the program with the line for want of memory.
int RunWithRoomyStack(const std::function<int()> &game);

} // namespace zorp::launch
