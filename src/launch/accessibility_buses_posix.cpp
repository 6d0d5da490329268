#include "launch/accessibility_buses.h"

#include "launch/bus_socket_posix.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zorp::launch {

namespace {

// What the toolkit finds no bus at, at once and without a warning.
constexpr const char *kNoBus = "disabled:";
// How often a listener whose queue is full is tried again.
constexpr std::chrono::milliseconds kBusyRetry{10};
// The serial of the question for the accessibility bus's address.
constexpr dbus_uint32_t kAddressQuestion = 2;

std::string Environment(const char *name) {
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The session bus the toolkit will open: the variable's, else the user's bus in the runtime
// folder, as libdbus looks; empty when libdbus would start one of its own, which answers.
std::string SessionBusAddress() {
    if (std::string address = Environment("DBUS_SESSION_BUS_ADDRESS"); !address.empty())
        return address;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    struct stat socket = {};
    if (runtime.empty() || ::stat((runtime + "/bus").c_str(), &socket) != 0)
        return {};
    return "unix:path=" + runtime + "/bus";
}

// The first words on a bus: who we are, as the bus sees it from the socket itself.
std::string Authentication() {
    std::string hex;
    for (const char digit : std::to_string(::geteuid())) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(digit));
        hex += pair;
    }
    return std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
}

std::string Wire(DBusMessage *message, dbus_uint32_t serial) {
    std::string wire;
    if (message == nullptr)
        return wire;
    dbus_message_set_serial(message, serial);
    char *bytes = nullptr;
    int length = 0;
    if (dbus_message_marshal(message, &bytes, &length)) {
        wire.assign(bytes, std::size_t(length));
        dbus_free(bytes);
    }
    dbus_message_unref(message);
    return wire;
}

// Hello, then the accessibility bus's address, without starting that service where it is
// not running; sent at once after the authentication, as a bus takes them.
std::string AddressQuestions() {
    DBusMessage *question =
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    if (question != nullptr)
        dbus_message_set_auto_start(question, false);
    return "BEGIN\r\n" +
           Wire(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                             "Hello"),
                1) +
           Wire(question, kAddressQuestion);
}

// Takes the first line of `received`, if one has come whole.
bool TakeLine(std::string &received, std::string &line) {
    const std::size_t end = received.find("\r\n");
    if (end == std::string::npos)
        return false;
    line = received.substr(0, end);
    received.erase(0, end + 2);
    return true;
}

} // namespace

// One conversation with each bus, in turn: the session bus first, for the accessibility
// bus's address unless the environment names it.
struct BusProbe::Asking {
    struct Bus {
        BusSocket socket;
        std::string address;
        bool busy = false;
        bool answered = false;
    };

    Bus session;
    Bus accessibility;
    bool askAddress = false;
    bool authenticated = false;

    // False where the bus is not there, or not at a socket spoken here: the toolkit finds
    // that out at once too, so it counts as an answer.
    static bool Start(Bus &bus, const std::string &words) {
        const BusSocket::Opening opening = bus.socket.Connect(bus.address);
        bus.busy = opening == BusSocket::Opening::Busy;
        if (opening == BusSocket::Opening::Open)
            bus.socket.Send(words);
        return opening != BusSocket::Opening::Refused;
    }

    void StartSession() {
        if (!Start(session, Authentication() + (askAddress ? AddressQuestions() : std::string())))
            SessionAnswered();
    }

    void StartAccessibility() {
        if (accessibility.address.empty() || !Start(accessibility, Authentication()))
            accessibility.answered = true;
    }

    // The session bus has answered once it took us in and, where asked, gave the address
    // or said there is none; a refusal is an answer too.
    void ReadSession() {
        std::string &received = session.socket.received;
        std::string line;
        if (!authenticated) {
            if (!TakeLine(received, line))
                return;
            authenticated = line.rfind("OK", 0) == 0;
            if (!authenticated || !askAddress) {
                SessionAnswered();
                return;
            }
        }
        for (;;) {
            const int length =
                dbus_message_demarshal_bytes_needed(received.data(), int(received.size()));
            if (length < 0) {
                SessionAnswered();
                return;
            }
            if (length == 0 || std::size_t(length) > received.size())
                return;
            DBusError error;
            dbus_error_init(&error);
            DBusMessage *message = dbus_message_demarshal(received.data(), length, &error);
            received.erase(0, std::size_t(length));
            dbus_error_free(&error);
            if (message == nullptr) {
                SessionAnswered();
                return;
            }
            const bool answer = dbus_message_get_reply_serial(message) == kAddressQuestion;
            const char *text = nullptr;
            if (answer && dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
                dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID))
                accessibility.address = text;
            dbus_message_unref(message);
            if (answer) {
                SessionAnswered();
                return;
            }
        }
    }

    void SessionAnswered() {
        session.answered = true;
        session.socket.Close();
        StartAccessibility();
    }

    // Any line at all: a stopped daemon says nothing.
    void ReadAccessibility() {
        std::string line;
        if (TakeLine(accessibility.socket.received, line))
            AccessibilityAnswered();
    }

    void AccessibilityAnswered() {
        accessibility.answered = true;
        accessibility.socket.Close();
    }

    Bus *Waiting() {
        if (!session.answered)
            return &session;
        if (!accessibility.answered)
            return &accessibility;
        return nullptr;
    }

    // For the bus waited for: tries a listener whose queue was full again, reads what came,
    // takes its hanging up for an answer.
    void StartAgain() { Waiting() == &session ? StartSession() : StartAccessibility(); }
    void Read() { Waiting() == &session ? ReadSession() : ReadAccessibility(); }
    void HungUp() { Waiting() == &session ? SessionAnswered() : AccessibilityAnswered(); }
};

BusProbe::BusProbe() {
    const std::string session = SessionBusAddress();
    const std::string accessibility = Environment("AT_SPI_BUS_ADDRESS");
    if (session.empty() && accessibility.empty())
        return;
    asking_ = std::make_unique<Asking>();
    asking_->session.address = session;
    asking_->accessibility.address = accessibility;
    asking_->askAddress = accessibility.empty();
    if (session.empty())
        asking_->SessionAnswered();
    else
        asking_->StartSession();
}

BusProbe::~BusProbe() = default;

SilentBus BusProbe::Wait(std::chrono::milliseconds wait) {
    if (!asking_)
        return SilentBus::None;
    Asking &asking = *asking_;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (Asking::Bus *bus = asking.Waiting()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            break;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (bus->busy) {
            ::poll(nullptr, 0, int(std::min(left, kBusyRetry).count()));
            asking.StartAgain();
            continue;
        }
        pollfd ready{bus->socket.Descriptor(),
                     short(POLLIN | (bus->socket.Sending() ? POLLOUT : 0)), 0};
        if (::poll(&ready, 1, int(left.count())) <= 0)
            continue;
        const bool open = ((ready.revents & POLLOUT) == 0 || bus->socket.Flush()) &&
                          bus->socket.Receive() &&
                          bus->socket.received.size() < BusSocket::kMostReceived;
        asking.Read();
        // A bus that hangs up, or says more than any answer, has answered.
        if (!open && asking.Waiting() == bus)
            asking.HungUp();
    }
    const Asking::Bus *silent = asking.Waiting();
    const SilentBus which = silent == nullptr           ? SilentBus::None
                            : silent == &asking.session ? SilentBus::Session
                                                        : SilentBus::Accessibility;
    asking_.reset();
    return which;
}

void BypassSilentBus(SilentBus silent) {
    if (silent == SilentBus::None)
        return;
    // The toolkit asks for the accessibility bus by this name before the session bus.
    ::setenv("AT_SPI_BUS_ADDRESS", kNoBus, 1);
    // Its menu bar asks the session bus about a global menu too.
    if (silent == SilentBus::Session)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}

} // namespace zorp::launch
