#include "launch/accessibility_buses.h"

namespace zorp::launch {

// Windows reaches its screen readers through no bus.
SilentBus FindSilentBus(std::chrono::milliseconds) {
    return SilentBus::None;
}

void BypassSilentBus(SilentBus) {}

} // namespace zorp::launch
