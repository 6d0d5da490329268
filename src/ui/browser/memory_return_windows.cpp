// Memory the program no longer uses handed back to the system.

#include "ui/browser/memory_return.h"

namespace zorp::ui {

// The system's heap gives freed pages back by itself.
void ReturnFreedMemory() {}

} // namespace zorp::ui
