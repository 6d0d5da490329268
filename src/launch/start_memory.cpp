#include "launch/start_memory.h"

#include <cstdio>
#include <cstdlib>

namespace zorp::launch {

void EndForWantOfMemory() {
    std::fputs("zorp: not enough memory to start\n", stderr);
    std::fflush(stderr);
    // What is half built may need more memory to end in order; nothing needs saving yet.
    std::_Exit(1);
}

} // namespace zorp::launch
