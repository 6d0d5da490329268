#include "launch/display_probe.h"

#include <xcb/xcb.h>

#include <future>
#include <memory>
#include <thread>

namespace zorp::launch {

bool XDisplayAnswers(const std::string &display, std::chrono::milliseconds wait) {
    auto answered = std::make_shared<std::promise<void>>();
    std::future<void> answer = answered->get_future();
    // The connection cannot be given a time limit of its own, so it is made on a thread that
    // may be left waiting; the program ends soon after such a display anyway.
    std::thread([display, answered] {
        xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
        xcb_disconnect(connection);
        answered->set_value();
    }).detach();
    return answer.wait_for(wait) == std::future_status::ready;
}

} // namespace zorp::launch
