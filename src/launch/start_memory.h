#pragma once

namespace zorp::launch {

// Whether the address space left to the program holds what start-up takes. Where memory runs
// out part-way, the font configuration's reader crashes and the toolkit waits for a thread it
// could not start, so the room is asked for first, all at once.
bool EnoughMemoryToStart();

// Whether a limit is set on the address space, which the sound library's pool of memory for
// its streams (64 MiB) may find full once the toolkit has what it takes.
bool AddressSpaceLimited();

// One line on standard error and status 1: memory, or a thread, could not be had at start-up.
// Nothing of the settings has been written then but the banner, which is whole.
[[noreturn]] void EndForWantOfMemory();

} // namespace zorp::launch
