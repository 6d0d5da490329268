#pragma once

namespace zorp::launch {

// A write to a pipe whose reader is gone (SIGPIPE) or past the file-size limit (SIGXFSZ)
// fails with an error instead of ending the game: no diagnostic line and no save is worth
// the session. Only for the whole process, before any thread starts.
void IgnoreFailedWriteSignals();

} // namespace zorp::launch
