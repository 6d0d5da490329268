#include "launch/accessibility_buses.h"

namespace zorp::launch {

// Windows reaches its screen readers through no bus.
struct BusProbe::Asking {};

BusProbe::BusProbe() = default;
BusProbe::~BusProbe() = default;

SilentBus BusProbe::Wait(std::chrono::milliseconds) {
    return SilentBus::None;
}

void BypassSilentBus(SilentBus) {}

} // namespace zorp::launch
