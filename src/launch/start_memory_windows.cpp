#include "launch/start_memory.h"

namespace zorp::launch {

// Windows sets a program no address-space limit.
bool EnoughMemoryToStart() {
    return true;
}

} // namespace zorp::launch
