/*
 * Ignores two signals process-wide, so such writes return EPIPE or EFBIG.
 */
#include "launch/failed_write_signals.h"

#include <csignal>

namespace zorp::launch {

void IgnoreFailedWriteSignals() {
    struct sigaction ignore = {};
    // Unlike a handler, SIG_IGN is kept across exec.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace zorp::launch
