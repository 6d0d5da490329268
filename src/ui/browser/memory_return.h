// Memory the program no longer uses handed back to the system.

#pragma once

namespace zorp::ui {

// After a large listing is let go: the allocator may keep freed memory for later, and a
// folder of 100,000 skins leaves tens of megabytes of it.
void ReturnFreedMemory();

} // namespace zorp::ui
