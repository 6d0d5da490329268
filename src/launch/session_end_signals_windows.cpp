#include "launch/session_end_signals.h"

namespace zorp::launch {

// Windows ends a session with its own messages, which the close request handles.
void CatchSessionEndSignals() {}
SessionEndSignals::SessionEndSignals() = default;
SessionEndSignals::~SessionEndSignals() = default;
void SessionEndSignals::ReadSignal() {}

} // namespace zorp::launch
