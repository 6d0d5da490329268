#include "ui/session_end_signals.h"

namespace zorp::ui {

// Windows has neither signal: a failed write is an error there already.
void IgnoreFailedWriteSignals() {}

// Windows ends a session with its own messages, which the close request handles.
SessionEndSignals::SessionEndSignals() = default;
SessionEndSignals::~SessionEndSignals() = default;
void SessionEndSignals::ReadSignal() {}

} // namespace zorp::ui
