#include "launch/display_probe.h"

#include "thread/sized_thread.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorp::launch {

namespace {

// Enough for libxcb's connection and authorisation.
constexpr std::size_t kProbeStack = 256 * 1024;

} // namespace

bool XDisplayAnswers(const std::string &display, std::chrono::milliseconds wait) {
    auto answered = std::make_shared<std::promise<void>>();
    std::future<void> answer = answered->get_future();
    // The connection cannot be given a time limit of its own, so it is made on a thread that
    // may be left waiting; the program ends soon after such a display anyway.
    thread::SizedThread(kProbeStack, [display, answered] {
        xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
        xcb_disconnect(connection);
        answered->set_value();
    }).detach();
    return answer.wait_for(wait) == std::future_status::ready;
}

bool WaylandDisplayAnswers(const std::string &socketPath, std::chrono::milliseconds wait) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path))
        return true;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    // One that is not there is for the toolkit to report.
    bool answered = true;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0) {
        // wl_display.sync (object 1, request 0, 12 bytes) for a new callback, object 2; the
        // words are in the machine's own order, as the protocol has them.
        const std::array<std::uint32_t, 3> sync = {1, 12u << 16, 2};
        pollfd reply = {fd, POLLIN, 0};
        answered = ::send(fd, sync.data(), sizeof(sync), MSG_NOSIGNAL) != sizeof(sync) ||
                   ::poll(&reply, 1, static_cast<int>(wait.count())) != 0;
    }
    ::close(fd);
    return answered;
}

} // namespace zorp::launch
