#include "launch/failed_write_signals.h"

namespace zorp::launch {

// Windows has neither signal: a failed write is an error there already.
void IgnoreFailedWriteSignals() {}

} // namespace zorp::launch
