#include "launch/start_memory.h"

#include <cstddef>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

namespace zorp::launch {

namespace {

// The address space start-up takes beyond the program as loaded, with room to spare: the
// toolkit, the font configuration, the sound library and the threads' stacks (measured in
// docs/performance.md).
constexpr std::size_t kStartBytes = std::size_t{64} * 1024 * 1024;

} // namespace

bool AddressSpaceLimited() {
    rlimit space = {};
    return ::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY;
}

// Reserved and given back at once: nothing is touched, but the limit counts it all.
bool EnoughMemoryToStart() {
    // Under a limit the threads share one heap: each heap of its own reserves 64 MiB, which
    // soon leaves none for the toolkit's threads.
    if (AddressSpaceLimited())
        ::mallopt(M_ARENA_MAX, 1);
    void *room =
        ::mmap(nullptr, kStartBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    ::munmap(room, kStartBytes);
    return true;
}

} // namespace zorp::launch
