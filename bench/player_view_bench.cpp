// What a player sees and hears of start-up: the real program in a private X server (bare
// Xvfb, no window manager), a private sound server (a null sink) and a private session bus,
// beside the minimal Qt Widgets window in the same X server, the two run in turns.
//
// BM_WindowsMapped times from the spawn to the X map events of the splash and the main window,
// and of the minimal window; in the game's runs it also times the first audible sample of the
// start sound at the null sink's monitor. Beside them runs the game without its sound, to show
// what the sound costs. BM_MemoryAndIdle reads the resident memory 2 s and 6 s after the spawn
// (the start sound lasts 4.34 s), the shared libraries loaded, then the CPU time and the
// wake-ups of all threads over the next 5 s.
#include "bench_process.h"

#include <benchmark/benchmark.h>
#include <pulse/simple.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <set>
#include <thread>

#include <poll.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using zorp::bench::ConfigHome;
using zorp::bench::Median;
using zorp::bench::Spawn;
using zorp::bench::TemporaryFolder;

constexpr int kPairs = 15; // rounds of the three programs
constexpr int kMemoryRuns = 3;
constexpr int kRate = 44100;
constexpr const char *kSink = "zorp_bench";

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void End(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// Xvfb on a display it picks itself, and a connection that hears of every window mapped.
class XServer {
public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = Spawn({"Xvfb", "-nolisten", "tcp", "-screen", "0", "1024x768x24", "-displayfd",
                      std::to_string(fds[1])},
                     {});
        ::close(fds[1]);
        std::string number;
        char c;
        pollfd wait{fds[0], POLLIN, 0};
        while (::poll(&wait, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            return;
        display_ = ":" + number;
        connection_ = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_))
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        ready_ = true;
    }
    ~XServer() {
        if (connection_)
            xcb_disconnect(connection_);
        End(pid_);
    }
    bool Ready() const { return ready_; }
    const std::string &Display() const { return display_; }

    struct Mapped {
        Clock::time_point when;
        std::string name;
    };
    // The next window mapped, with its title, or nothing within the time.
    std::optional<Mapped> NextMap(Clock::time_point deadline) {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                const bool map = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window =
                    reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                std::free(event);
                if (map)
                    return Mapped{Clock::now(), Title(window)};
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&wait, 1, static_cast<int>(left.count()));
        }
    }
    // Maps of a program that was ended, left in the queue.
    void Forget() {
        while (NextMap(Clock::now()))
            ;
    }

private:
    std::string Title(xcb_window_t window) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(connection_, cookie, nullptr);
        std::string title;
        if (reply) {
            title.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return title;
    }

    pid_t pid_ = -1;
    std::string display_;
    xcb_connection_t *connection_ = nullptr;
    bool ready_ = false;
};

// A private sound server with a null sink kept running by a silent stream, and a recorder
// of its monitor that notes when the first audible sample came after a given moment.
class SoundServer {
public:
    SoundServer() {
        fs::permissions(folder_.Path(), fs::perms::owner_all, fs::perm_options::replace);
        server_ = "unix:" + folder_.Path() + "/pulse/native";
        const zorp::bench::Variables variables = {{"HOME", folder_.Path()},
                                                  {"XDG_RUNTIME_DIR", folder_.Path()},
                                                  {"PULSE_SERVER", server_}};
        daemon_ =
            Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                   "--disable-shm=yes", std::string("--load=module-null-sink sink_name=") + kSink,
                   "--load=module-native-protocol-unix auth-anonymous=1"},
                  variables);
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, kRate, 1};
        const pa_buffer_attr attr{static_cast<std::uint32_t>(-1), 0, 0, 0, kRate / 100 * 2};
        const std::string monitor = std::string(kSink) + ".monitor";
        for (int i = 0; i < 100 && !record_; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            record_ =
                pa_simple_new(server_.c_str(), "zorp bench", PA_STREAM_RECORD, monitor.c_str(),
                              "monitor", &sampleFormat, nullptr, &attr, nullptr);
        }
        if (!record_)
            return;
        // An idle null sink drops what it is given at first; a short latency keeps it prompt.
        keepBusy_ = Spawn(
            {"pacat", "--playback", "--raw", "--latency-msec=20", std::string("--device=") + kSink},
            variables, "/dev/zero");
        recorder_ = std::thread([this] { Record(); });
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ready_ = true;
    }
    ~SoundServer() {
        stop_ = true;
        if (recorder_.joinable())
            recorder_.join();
        if (record_)
            pa_simple_free(record_);
        End(keepBusy_);
        End(daemon_);
    }
    bool Ready() const { return ready_; }
    const std::string &Server() const { return server_; }

    // From now on, the first audible sample recorded after `after` is kept.
    void Listen(Clock::time_point after) {
        heard_ = -1;
        after_ = after.time_since_epoch().count();
    }
    // The time of that sample, once there.
    std::optional<Clock::time_point> Heard(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            const auto heard = heard_.load();
            if (heard >= 0)
                return Clock::time_point(Clock::duration(heard));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

private:
    void Record() {
        // A little more than one step of an 8-bit sample, as the sound tests take it.
        constexpr int kAudible = 384;
        constexpr std::size_t kChunk = kRate / 100;
        std::int16_t chunk[kChunk];
        while (!stop_) {
            if (pa_simple_read(record_, chunk, sizeof chunk, nullptr) < 0)
                return;
            const Clock::time_point arrived = Clock::now();
            if (heard_ >= 0 || after_ == 0)
                continue;
            for (std::size_t i = 0; i < kChunk; ++i) {
                if (std::abs(chunk[i]) < kAudible)
                    continue;
                // As if the chunk's last sample came the moment it was taken: the time is
                // late, if anything, by the way from the sink to the recorder.
                const Clock::time_point taken =
                    arrived - std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(double(kChunk - 1 - i) / kRate));
                if (taken.time_since_epoch().count() > after_)
                    heard_ = taken.time_since_epoch().count();
                break;
            }
        }
    }

    TemporaryFolder folder_;
    std::string server_;
    pid_t daemon_ = -1;
    pid_t keepBusy_ = -1;
    pa_simple *record_ = nullptr;
    std::thread recorder_;
    std::atomic<bool> stop_ = false;
    std::atomic<Clock::rep> after_ = 0;
    std::atomic<Clock::rep> heard_ = -1;
    bool ready_ = false;
};

// A private session bus, as every desktop session has one. Without it Qt's D-Bus connection
// forks a helper to find one, and both programs would be timed with that fork beside them.
class SessionBus {
public:
    SessionBus() {
        const std::string socket = folder_.Path() + "/bus";
        address_ = "unix:path=" + socket;
        daemon_ = Spawn(
            {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_}, {});
        for (int i = 0; i < 100 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ready_ = fs::exists(socket);
    }
    ~SessionBus() { End(daemon_); }
    bool Ready() const { return ready_; }
    const std::string &Address() const { return address_; }

private:
    TemporaryFolder folder_;
    std::string address_;
    pid_t daemon_ = -1;
    bool ready_ = false;
};

// The servers and a settings folder, for the length of one benchmark.
struct Stage {
    XServer x;
    SoundServer sound;
    SessionBus bus;
    ConfigHome home;

    bool Ready(benchmark::State &state) const {
        if (x.Ready() && sound.Ready() && bus.Ready())
            return true;
        state.SkipWithError("no private Xvfb, sound server or session bus (xvfb, pulseaudio, "
                            "pulseaudio-utils, dbus-daemon)");
        return false;
    }
    // Starts a program on the stage, its settings put back first.
    pid_t Start(const std::vector<std::string> &argv) const {
        home.Reset();
        return Spawn(argv, {{"DISPLAY", x.Display()},
                            {"QT_QPA_PLATFORM", "xcb"},
                            {"XDG_CONFIG_HOME", home.Path()},
                            {"HOME", home.Path()},
                            {"PULSE_SERVER", sound.Server()},
                            {"DBUS_SESSION_BUS_ADDRESS", bus.Address()},
                            {"XDG_RUNTIME_DIR", home.Path()}});
    }
};

struct Range {
    std::vector<double> values;
    void Add(double value) { values.push_back(value); }
    double Low() const { return *std::min_element(values.begin(), values.end()); }
    double High() const { return *std::max_element(values.begin(), values.end()); }
};

void Report(benchmark::State &state, const std::string &name, const Range &range) {
    state.counters[name + "_ms"] = Median(range.values);
    state.counters[name + "_min"] = range.Low();
    state.counters[name + "_max"] = range.High();
}

// When a game's splash and main window were mapped, from its spawn.
struct GameMaps {
    std::optional<Clock::time_point> splash;
    std::optional<Clock::time_point> main;
};

GameMaps WaitForGameMaps(XServer &x, Clock::time_point start) {
    GameMaps maps;
    while (!maps.main) {
        const auto mapped = x.NextMap(start + std::chrono::seconds(10));
        if (!mapped)
            break;
        if (mapped->name == "Form2")
            maps.splash = mapped->when;
        else if (mapped->name == "Zorp! v1.0")
            maps.main = mapped->when;
    }
    return maps;
}

void BM_WindowsMapped(benchmark::State &state) {
    Stage stage;
    if (!stage.Ready(state))
        return;
    XServer &x = stage.x;
    SoundServer &sound = stage.sound;
    Range splash, main, silentSplash, silentMain, minimal, heard, mainRatio, splashRatio;
    for (auto _ : state) {
        for (int pair = -1; pair < kPairs; ++pair) {
            // The game: its splash, its main window and its start sound.
            x.Forget();
            const Clock::time_point start = Clock::now();
            sound.Listen(start);
            pid_t pid = stage.Start({ZORP_PROGRAM});
            const GameMaps game = WaitForGameMaps(x, start);
            const auto heardAt = sound.Heard(start + std::chrono::seconds(3));
            End(pid);
            // The same without its sound.
            x.Forget();
            const Clock::time_point silentStart = Clock::now();
            pid = stage.Start({ZORP_WITHOUT_SOUND});
            const GameMaps silent = WaitForGameMaps(x, silentStart);
            End(pid);
            // The minimal window.
            x.Forget();
            const Clock::time_point minimalStart = Clock::now();
            pid = stage.Start({MINIMAL_WINDOW, "--stay"});
            const auto minimalMapped = x.NextMap(minimalStart + std::chrono::seconds(10));
            End(pid);
            if (!game.splash || !game.main || !heardAt || !silent.splash || !silent.main ||
                !minimalMapped) {
                state.SkipWithError("a window was not mapped, or the start sound not heard");
                return;
            }
            // The first round only fills the page cache.
            if (pair < 0)
                continue;
            splash.Add(Ms(*game.splash - start));
            main.Add(Ms(*game.main - start));
            heard.Add(Ms(*heardAt - start));
            silentSplash.Add(Ms(*silent.splash - silentStart));
            silentMain.Add(Ms(*silent.main - silentStart));
            minimal.Add(Ms(minimalMapped->when - minimalStart));
            mainRatio.Add(main.values.back() / minimal.values.back());
            splashRatio.Add(splash.values.back() / minimal.values.back());
            // The sound of this run has died away before the next is listened for.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        state.SetIterationTime(Median(main.values) / 1e3);
    }
    Report(state, "splash", splash);
    Report(state, "main", main);
    Report(state, "silent_splash", silentSplash);
    Report(state, "silent_main", silentMain);
    Report(state, "minimal", minimal);
    Report(state, "sound", heard);
    const double floor = Median(minimal.values);
    state.counters["main_ratio"] = Median(main.values) / floor;
    state.counters["splash_ratio"] = Median(splash.values) / floor;
    state.counters["silent_main_ratio"] = Median(silentMain.values) / floor;
    state.counters["silent_splash_ratio"] = Median(silentSplash.values) / floor;
    state.counters["main_ratio_min"] = mainRatio.Low();
    state.counters["main_ratio_max"] = mainRatio.High();
    state.counters["splash_ratio_min"] = splashRatio.Low();
    state.counters["splash_ratio_max"] = splashRatio.High();
    state.counters["rounds"] = kPairs;
}

long ResidentKb(pid_t pid) {
    std::ifstream status(fs::path("/proc") / std::to_string(pid) / "status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

long SharedLibraries(pid_t pid) {
    std::ifstream maps(fs::path("/proc") / std::to_string(pid) / "maps");
    std::set<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            libraries.insert(line.substr(slash));
    }
    return static_cast<long>(libraries.size());
}

void BM_MemoryAndIdle(benchmark::State &state) {
    Stage stage;
    if (!stage.Ready(state))
        return;
    XServer &x = stage.x;
    struct Program {
        const char *name;
        std::vector<std::string> argv;
        std::vector<double> rss2, rss6, libraries, idleMs, wakeups;
    };
    std::vector<Program> programs = {{"zorp", {ZORP_PROGRAM}, {}, {}, {}, {}, {}},
                                     {"silent", {ZORP_WITHOUT_SOUND}, {}, {}, {}, {}, {}},
                                     {"minimal", {MINIMAL_WINDOW, "--stay"}, {}, {}, {}, {}, {}}};
    const double msPerTick = 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    for (auto _ : state) {
        for (int run = 0; run < kMemoryRuns; ++run) {
            for (Program &program : programs) {
                const pid_t pid = stage.Start(program.argv);
                std::this_thread::sleep_for(std::chrono::seconds(2));
                program.rss2.push_back(double(ResidentKb(pid)));
                // The start sound has ended by now.
                std::this_thread::sleep_for(std::chrono::seconds(4));
                program.rss6.push_back(double(ResidentKb(pid)));
                program.libraries.push_back(double(SharedLibraries(pid)));
                const zorp::bench::Usage before = zorp::bench::ReadUsage(pid);
                std::this_thread::sleep_for(std::chrono::seconds(5));
                const zorp::bench::Usage after = zorp::bench::ReadUsage(pid);
                program.idleMs.push_back(double(after.ticks - before.ticks) * msPerTick);
                program.wakeups.push_back(double(after.contextSwitches - before.contextSwitches));
                End(pid);
                x.Forget();
            }
        }
        state.SetIterationTime(11.0);
    }
    for (const Program &program : programs) {
        const std::string name = program.name;
        state.counters[name + "_rss_2s_kb"] = Median(program.rss2);
        state.counters[name + "_rss_6s_kb"] = Median(program.rss6);
        state.counters[name + "_libraries"] = Median(program.libraries);
        // The most seen in any run: idle means none at all.
        state.counters[name + "_idle_cpu_ms"] =
            *std::max_element(program.idleMs.begin(), program.idleMs.end());
        state.counters[name + "_idle_wakeups"] =
            *std::max_element(program.wakeups.begin(), program.wakeups.end());
    }
    state.counters["rss_ratio_6s"] = Median(programs[0].rss6) / Median(programs[2].rss6);
}

} // namespace

BENCHMARK(BM_WindowsMapped)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryAndIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
