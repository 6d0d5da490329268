#include "launch/accessibility_buses.h"

#include "thread/sized_thread.h"

#include <dbus/dbus.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace zorp::launch {

namespace {

// libdbus's own reading of the address takes little stack.
constexpr std::size_t kProbeStack = 256 * 1024;
// What the toolkit finds no bus at, at once and without a warning.
constexpr const char *kNoBus = "disabled:";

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

struct Connection {
    DBusConnection *bus = nullptr;
    ~Connection() {
        if (bus != nullptr) {
            dbus_connection_close(bus);
            dbus_connection_unref(bus);
        }
    }
};

// Opens the bus at `address` and says hello; false only when it opened and said nothing,
// which the caller's time limit decides.
bool Register(Connection &connection, const std::string &address) {
    DBusError error;
    dbus_error_init(&error);
    connection.bus = dbus_connection_open_private(address.c_str(), &error);
    bool registered = false;
    // The hello by hand: dbus_bus_register holds a lock of the whole process while it waits,
    // which would keep the toolkit's own connections behind a probe left waiting.
    DBusMessage *hello = connection.bus == nullptr
                             ? nullptr
                             : dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                            DBUS_INTERFACE_DBUS, "Hello");
    if (hello != nullptr) {
        DBusMessage *reply = dbus_connection_send_with_reply_and_block(
            connection.bus, hello, DBUS_TIMEOUT_INFINITE, &error);
        registered = reply != nullptr;
        if (reply != nullptr)
            dbus_message_unref(reply);
        dbus_message_unref(hello);
    }
    dbus_error_free(&error);
    return registered;
}

// The accessibility bus's address as the session bus's org.a11y.Bus gives it, without
// starting that service where it is not running; empty where there is none.
std::string AccessibilityBusAddress(DBusConnection *session) {
    DBusError error;
    dbus_error_init(&error);
    std::string address;
    if (dbus_bus_name_has_owner(session, "org.a11y.Bus", &error)) {
        DBusMessage *call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                         "org.a11y.Bus", "GetAddress");
        if (call != nullptr) {
            dbus_message_set_auto_start(call, false);
            DBusMessage *reply = dbus_connection_send_with_reply_and_block(
                session, call, DBUS_TIMEOUT_INFINITE, &error);
            const char *text = nullptr;
            if (reply != nullptr &&
                dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID))
                address = text;
            if (reply != nullptr)
                dbus_message_unref(reply);
            dbus_message_unref(call);
        }
    }
    dbus_error_free(&error);
    return address;
}

// Where the probe got to, shared with a thread that may be left waiting.
struct Probe {
    std::atomic<SilentBus> waitingFor{SilentBus::Session};
    std::promise<void> done;
};

void Run(Probe &probe, const std::string &session, const std::string &accessibility) {
    Connection sessionBus;
    std::string address = accessibility;
    if (!session.empty() && Register(sessionBus, session) && address.empty())
        address = AccessibilityBusAddress(sessionBus.bus);
    probe.waitingFor = SilentBus::Accessibility;
    if (!address.empty()) {
        Connection accessibilityBus;
        Register(accessibilityBus, address);
    }
    probe.waitingFor = SilentBus::None;
    probe.done.set_value();
}

} // namespace

SilentBus FindSilentBus(std::chrono::milliseconds wait) {
    const std::string session = SessionBusAddress();
    const std::string accessibility = Environment("AT_SPI_BUS_ADDRESS");
    if (session.empty() && accessibility.empty())
        return SilentBus::None;
    auto probe = std::make_shared<Probe>();
    std::future<void> done = probe->done.get_future();
    // libdbus gives the connection and the hello no time limit, so they are made on a thread
    // that may be left waiting.
    thread::SizedThread(kProbeStack, [probe, session, accessibility] {
        Run(*probe, session, accessibility);
    }).detach();
    if (done.wait_for(wait) == std::future_status::ready)
        return SilentBus::None;
    return probe->waitingFor;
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
