// Memory the program no longer uses handed back to the system.

#include "ui/browser/memory_return.h"

// Any C library header tells whether the library is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zorp::ui {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    // glibc keeps freed small blocks in its arenas; the trim gives back whole free pages.
    malloc_trim(0);
#endif
}

} // namespace zorp::ui
