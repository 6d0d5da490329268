#pragma once

namespace zorp::launch {

// A program started with standard input, output or error closed would hand those numbers to
// the first files it opens, and a diagnostic line would then land in, say, the window
// system's connection. Each one that is closed is opened on the null device instead; to be
// called first thing, before anything opens a descriptor.
void OpenClosedStandardDescriptors();

} // namespace zorp::launch
