#pragma once

#include <chrono>

namespace zorp::launch {

// Which of the buses a screen reader is reached through said nothing in time.
enum class SilentBus { None, Session, Accessibility };

// Asks the session bus, and the accessibility bus it names (org.a11y.Bus GetAddress, or
// AT_SPI_BUS_ADDRESS), for one answer each within `wait` in all. The toolkit asks them
// without a time limit from the first text it shows, so one whose daemon is stopped would
// keep the window from ever appearing. A bus that is not there, or refuses, answers.
SilentBus FindSilentBus(std::chrono::milliseconds wait);

// Points the toolkit's way to `silent` nowhere, so it starts without accessibility at once.
// Runs before any thread that reads the environment is started.
void BypassSilentBus(SilentBus silent);

} // namespace zorp::launch
