#pragma once

#include <chrono>
#include <memory>

namespace zorp::launch {

// Which of the buses a screen reader is reached through said nothing in time.
enum class SilentBus { None, Session, Accessibility };

// Asks the session bus, and the accessibility bus it names (org.a11y.Bus GetAddress, or
// AT_SPI_BUS_ADDRESS), for one answer each. The toolkit asks them without a time limit from
// the first text it shows, so one whose daemon is stopped would keep the window from ever
// appearing. A bus that is not there, or refuses, answers.
class BusProbe {
public:
    // Connects and sends the questions without waiting: the answers come while start-up goes
    // on, and no thread is left behind waiting for a bus that never answers.
    BusProbe();
    ~BusProbe();
    BusProbe(const BusProbe &) = delete;
    BusProbe &operator=(const BusProbe &) = delete;

    // Reads the answers for at most `wait` from now, then lets the buses go: the bus that
    // had not answered by then, if any.
    SilentBus Wait(std::chrono::milliseconds wait);

    struct Asking;

private:
    std::unique_ptr<Asking> asking_;
};

// Points the toolkit's way to `silent` nowhere, so it starts without accessibility at once.
// Runs before any thread reads the environment: the sound worker connects only once told.
void BypassSilentBus(SilentBus silent);

} // namespace zorp::launch
