#pragma once

#include <cstddef>
#include <string>

namespace zorp::launch {

// A connection to a bus's socket that never blocks: what is sent waits in memory for the
// socket to take it, and what came is read into `received`.
class BusSocket {
public:
    enum class Opening { Open, Refused, Busy };

    BusSocket() = default;
    ~BusSocket();
    BusSocket(const BusSocket &) = delete;
    BusSocket &operator=(const BusSocket &) = delete;

    // Connects to the first local socket a bus address names (its "unix:path=" or
    // "unix:abstract=" entries, separated by ';'). Refused where there is none such, nothing
    // listens or the address is of a kind not spoken here; Busy where the listener takes no
    // more connections now, as a stopped one does once its queue is full.
    Opening Connect(const std::string &address);
    bool IsOpen() const { return descriptor_ >= 0; }
    int Descriptor() const { return descriptor_; }

    void Send(const std::string &bytes);
    bool Sending() const { return !unsent_.empty(); }
    // Writes what the socket takes of what waits; false when the connection is gone.
    bool Flush();
    // Appends what has come to `received`, up to kMostReceived in all; false at its end or
    // when the connection is gone.
    bool Receive();
    // Far more than any answer the probe waits for.
    static constexpr std::size_t kMostReceived = 64 * 1024;
    void Close();

    std::string received;

private:
    int descriptor_ = -1;
    std::string unsent_;
};

} // namespace zorp::launch
