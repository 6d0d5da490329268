#include "launch/session_end_signals.h"

#include <QSocketNotifier>

namespace zorp::launch {

// Without a pipe (it could not be made, or Windows has no such signals) nothing is heard.
void SessionEndSignals::Listen() {
    if (notifier_ != nullptr) {
        notifier_->setEnabled(true);
    }
}

} // namespace zorp::launch
