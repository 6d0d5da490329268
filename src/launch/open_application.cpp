#include "launch/open_application.h"

#include "launch/display_probe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace zorp::launch {

namespace {

// A message of Qt's held back while the application is being constructed.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Qt's message handler takes no context of its own, so what it needs lives here, for the
// few milliseconds of the construction.
struct Opening {
    QtMessageHandler previous = nullptr;
    std::string platform;
    std::string display;
    std::mutex mutex;
    std::vector<HeldMessage> held;
};

Opening &TheOpening() {
    static Opening opening;
    return opening;
}

std::string Environment(const char *name) {
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Qt ends its fatal advice with "Available platform plugins are: a, b, c.".
std::string AvailablePlugins(const QString &advice) {
    const QString marker = QStringLiteral("Available platform plugins are: ");
    const qsizetype at = advice.indexOf(marker);
    if (at < 0)
        return {};
    QString plugins = advice.mid(at + marker.size()).trimmed();
    if (plugins.endsWith(QLatin1Char('.')))
        plugins.chop(1);
    return plugins.toStdString();
}

// The platform asked for by the command line or the environment; empty when none is.
std::string AskedPlatform(const Opening &opening) {
    return opening.platform.empty() ? Environment("QT_QPA_PLATFORM") : opening.platform;
}

// Qt takes Wayland without being told only in a Wayland session.
bool OpensWayland(const std::string &platform) {
    return platform.empty() ? Environment("XDG_SESSION_TYPE") == "wayland"
                            : platform.starts_with("wayland");
}

std::string Explanation(const Opening &opening, const QString &advice) {
    const std::string platform = AskedPlatform(opening);
    const std::string prefix = "zorp: cannot open a window: ";
    if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland")) {
        std::string line = prefix + "the platform plugin \"" + platform +
                           "\" is not available; run zorp without -platform and QT_QPA_PLATFORM";
        const std::string plugins = AvailablePlugins(advice);
        if (!plugins.empty())
            line += ", or with one of: " + plugins;
        return line;
    }
    if (OpensWayland(platform)) {
        std::string wayland = Environment("WAYLAND_DISPLAY");
        if (wayland.empty())
            wayland = "wayland-0";
        return prefix + "the Wayland display \"" + wayland +
               "\" does not answer; run zorp in a desktop session";
    }
    const std::string display = opening.display.empty() ? Environment("DISPLAY") : opening.display;
    if (display.empty()) {
        if (!Environment("WAYLAND_DISPLAY").empty())
            return prefix + "DISPLAY is not set; run zorp with -platform wayland, or set DISPLAY "
                            "to a running X server";
        return prefix + "DISPLAY is not set; run zorp in a desktop session, or set DISPLAY to a "
                        "running X server";
    }
    return prefix + "the X display \"" + display +
           "\" does not answer; run zorp in a desktop session, or set DISPLAY to a running X "
           "server";
}

// Enough for a display across a slow network; a display that has not answered by then has
// stopped.
constexpr std::chrono::seconds kDisplayWait{5};

// The X display that Qt will open, or nothing when it opens another window system.
std::string XDisplayToOpen(const Opening &opening) {
    const std::string platform = AskedPlatform(opening);
    if (OpensWayland(platform) || !(platform.empty() || platform.starts_with("xcb")))
        return {};
    return opening.display.empty() ? Environment("DISPLAY") : opening.display;
}

// The socket of the Wayland compositor that Qt will open, or nothing when it opens another
// window system or is handed its connection ready-made.
std::string WaylandSocketToOpen(const Opening &opening) {
    if (!OpensWayland(AskedPlatform(opening)) || !Environment("WAYLAND_SOCKET").empty())
        return {};
    std::string display = Environment("WAYLAND_DISPLAY");
    if (display.empty())
        display = "wayland-0";
    if (display.starts_with('/'))
        return display;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + display;
}

[[noreturn]] void ExplainAndEnd(const Opening &opening, const QString &advice) {
    const std::string line = Explanation(opening, advice) + '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Nothing of the game has run yet, so there is nothing to clean up.
    std::_Exit(1);
}

void PassOnHeld(Opening &opening) {
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(opening.mutex);
        held.swap(opening.held);
    }
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        opening.previous(message.type, context, message.text);
    }
}

// Holds Qt's messages; the fatal one about the platform plugin becomes our one line.
void HoldOrExplain(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    Opening &opening = TheOpening();
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        ExplainAndEnd(opening, text);
    }
    if (type == QtFatalMsg) {
        PassOnHeld(opening);
        opening.previous(type, context, text);
        return;
    }
    const std::lock_guard lock(opening.mutex);
    opening.held.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv, const CommandLine &line) {
    Opening &opening = TheOpening();
    opening.platform = line.platform;
    opening.display = line.display;
    // Qt would wait for ever on a display that takes the connection and never answers.
    if (const std::string display = XDisplayToOpen(opening);
        !display.empty() && !XDisplayAnswers(display, kDisplayWait)) {
        ExplainAndEnd(opening, {});
    }
    if (const std::string socket = WaylandSocketToOpen(opening);
        !socket.empty() && !WaylandDisplayAnswers(socket, kDisplayWait)) {
        ExplainAndEnd(opening, {});
    }
    opening.previous = qInstallMessageHandler(HoldOrExplain);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(opening.previous);
    PassOnHeld(opening);
    return application;
}

} // namespace zorp::launch
