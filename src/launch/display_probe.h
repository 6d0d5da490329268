#pragma once

#include <chrono>
#include <string>

namespace zorp::launch {

// Whether the X display answers a connection within `wait`. A display that refuses or fails
// answers too; only one that takes the connection and then says nothing does not, which the
// toolkit would wait for without end. The probe's own connection is closed again.
bool XDisplayAnswers(const std::string &display, std::chrono::milliseconds wait);

// The same for the Wayland compositor listening at `socketPath`: it is asked for the one
// round trip that the toolkit's first would be.
bool WaylandDisplayAnswers(const std::string &socketPath, std::chrono::milliseconds wait);

} // namespace zorp::launch
