/*
 * Carries bytes to and from a message bus over a local stream socket without ever waiting. Connect
 * takes the first entry of the address that accepts; Send queues bytes and writes what it can, and
 * Flush has to be called again while Sending() holds. Receive gathers input in `received`, where
 * the caller consumes it. Close empties both buffers, so anything still wanted must be taken out
 * first.
 */
#include "launch/bus_socket_posix.h"

#include <dbus/dbus.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorp::launch {

namespace {

// The socket address of one "unix" entry; false for an entry naming neither kind.
bool LocalAddress(DBusAddressEntry *entry, sockaddr_un &local, socklen_t &length) {
    if (std::strcmp(dbus_address_entry_get_method(entry), "unix") != 0)
        return false;
    const char *path = dbus_address_entry_get_value(entry, "path");
    const char *abstract = dbus_address_entry_get_value(entry, "abstract");
    const char *name = path != nullptr ? path : abstract;
    // An abstract name takes a leading zero byte.
    const std::size_t offset = path != nullptr ? 0 : 1;
    // Refuses a name that would fill sun_path, so a path keeps its closing zero.
    if (name == nullptr || offset + std::strlen(name) >= sizeof local.sun_path)
        return false;
    local = {};
    local.sun_family = AF_UNIX;
    std::memcpy(local.sun_path + offset, name, std::strlen(name));
    // A path counts its closing zero, an abstract name does not, because there every counted byte
    // belongs to the name: "bus" counts 1 + 3 = 4 bytes.
    length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::strlen(name) +
                       (path != nullptr ? 1 : 0));
    return true;
}

} // namespace

BusSocket::~BusSocket() {
    Close();
}

BusSocket::Opening BusSocket::Connect(const std::string &address) {
    Close();
    DBusAddressEntry **entries = nullptr;
    int count = 0;
    DBusError error;
    dbus_error_init(&error);
    Opening opening = Opening::Refused;
    if (dbus_parse_address(address.c_str(), &entries, &count, &error)) {
        // Busy does not end the search: a later entry may still open, and if none does, Busy
        // stands.
        for (int i = 0; i < count && opening != Opening::Open; ++i) {
            sockaddr_un local;
            socklen_t length = 0;
            if (!LocalAddress(entries[i], local, length))
                continue;
            const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (socket < 0)
                continue;
            if (::connect(socket, reinterpret_cast<const sockaddr *>(&local), length) == 0) {
                descriptor_ = socket;
                opening = Opening::Open;
                continue;
            }
            // errno is read before close, which could overwrite it.
            if (errno == EAGAIN)
                opening = Opening::Busy;
            ::close(socket);
        }
        dbus_address_entries_free(entries);
    }
    dbus_error_free(&error);
    return opening;
}

void BusSocket::Send(const std::string &bytes) {
    unsent_ += bytes;
    (void)Flush();
}

bool BusSocket::Flush() {
    while (!unsent_.empty()) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and by default
        // end the program.
        const ssize_t sent = ::send(descriptor_, unsent_.data(), unsent_.size(), MSG_NOSIGNAL);
        if (sent < 0)
            return errno == EAGAIN || errno == EINTR;
        // The socket may take only part; the rest stays queued in order.
        unsent_.erase(0, std::size_t(sent));
    }
    return true;
}

bool BusSocket::Receive() {
    char buffer[4096];
    while (received.size() < kMostReceived) {
        const ssize_t got = ::recv(descriptor_, buffer, sizeof buffer, 0);
        if (got > 0) {
            received.append(buffer, std::size_t(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // Nothing more for now is success; zero bytes means the other end closed, and gives false.
        return got < 0 && errno == EAGAIN;
    }
    return true;
}

void BusSocket::Close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    // Makes a second Close, such as the destructor's, do nothing to a descriptor number since
    // reused.
    descriptor_ = -1;
    unsent_.clear();
    received.clear();
}

} // namespace zorp::launch
