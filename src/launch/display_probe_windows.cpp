#include "launch/display_probe.h"

namespace zorp::launch {

// Windows has neither window system; a display asked for there is for the toolkit to report.
bool XDisplayAnswers(const std::string &, std::chrono::milliseconds) {
    return true;
}

bool WaylandDisplayAnswers(const std::string &, std::chrono::milliseconds) {
    return true;
}

} // namespace zorp::launch
