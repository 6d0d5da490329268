#include "launch/start_memory.h"

namespace zorp::launch {

// Windows sets a program no address-space limit.
bool EnoughMemoryToStart() {
    return true;
}

bool AddressSpaceLimited() {
    return false;
}

} // namespace zorp::launch
