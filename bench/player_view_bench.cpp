// What a player sees and hears of start-up: the real program in a private X server (bare
// Xvfb, no window manager), a private sound server (a null sink) and a private session bus,
// beside floors of Qt Widgets windows in the same X server, all run in turns.
//
// BM_WindowsMapped times from the spawn to the X map events of the splash and the main window,
// and of the minimal window; in the game's runs it also times the first audible sample of the
// start sound at the null sink's monitor. Beside them runs the game without its sound, to show
// what the sound costs, and the sound's two floors: a program linked with Qt Widgets and the
// sound library that plays the same sample at once, and the same program opening the library
// with dlopen at the top of main(), as the game must. BM_FirstDrawn sets the game's splash and main
// window against floors of their own kinds (an empty window, a splash-like one, a main window), by
// their first drawing (XDamage) and their maps, with the system's fonts, an empty font cache and
// many fonts. BM_MemoryAndIdle reads the resident memory 2 s and 6 s after the spawn (the start
// sound lasts 4.34 s), the shared libraries loaded, then the CPU time and the wake-ups of all
// threads over the next 5 s.
//
// ZORP_BENCH_OTHER_GAME=<program> adds another build of the game to the rounds of
// BM_WindowsMapped and BM_FirstDrawn (counters other_*), so that a change is measured against
// the build before it in turns (in BM_WindowsMapped the two change places every other round;
// other_vs_game_*_round is the median of their ratios within a round); ZORP_BENCH_ROUNDS=<n>
// runs n rounds instead of 15.
#include "bench_process.h"

#include <benchmark/benchmark.h>
#include <pulse/simple.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include <poll.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using zorp::bench::ConfigHome;
using zorp::bench::End;
using zorp::bench::Median;
using zorp::bench::Spawn;
using zorp::bench::TemporaryFolder;

constexpr int kPairs = 15; // rounds of the programs, unless ZORP_BENCH_ROUNDS says
constexpr int kMemoryRuns = 3;
constexpr int kRate = 44100;
constexpr const char *kSink = "zorp_bench";

int Rounds() {
    const char *rounds = std::getenv("ZORP_BENCH_ROUNDS");
    return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : kPairs;
}

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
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
        const xcb_query_extension_reply_t *damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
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
    // A top-level window mapped, with its title, or drawn into for the first time.
    struct Event {
        enum { Map, Drawn } kind;
        xcb_window_t window;
        Clock::time_point when;
        std::string name;
    };
    // The next such event, or nothing within the time. Every top-level window is watched for
    // drawing from its creation on, before it can be mapped and drawn.
    std::optional<Event> NextEvent(Clock::time_point deadline) {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                const std::uint8_t type = event->response_type & 0x7f;
                std::optional<Event> seen;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                    xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection_);
                } else if (type == XCB_MAP_NOTIFY) {
                    const xcb_window_t window =
                        reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                    seen = Event{Event::Map, window, Clock::now(), Title(window)};
                } else if (type == damageEvent_) {
                    const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                    seen = Event{Event::Drawn, damage->drawable, Clock::now(), {}};
                }
                std::free(event);
                if (seen)
                    return seen;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&wait, 1, static_cast<int>(left.count()));
        }
    }
    // The next window mapped, with its title, or nothing within the time.
    std::optional<Mapped> NextMap(Clock::time_point deadline) {
        while (const auto event = NextEvent(deadline)) {
            if (event->kind == Event::Map)
                return Mapped{event->when, event->name};
        }
        return std::nullopt;
    }
    // Maps of a program that was ended, left in the queue.
    void Forget() {
        while (NextEvent(Clock::now()))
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
    std::uint8_t damageEvent_ = 0;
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
        const pa_buffer_attr attr{static_cast<std::uint32_t>(-1), 0, 0, 0, kRate / 400 * 2};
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
            {"pacat", "--playback", "--raw", "--latency-msec=5", std::string("--device=") + kSink},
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
        constexpr std::size_t kChunk = kRate / 400;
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
    pid_t Start(const std::vector<std::string> &argv,
                const zorp::bench::Variables &extra = {}) const {
        home.Reset();
        zorp::bench::Variables variables = {
            {"DISPLAY", x.Display()},         {"QT_QPA_PLATFORM", "xcb"},
            {"XDG_CONFIG_HOME", home.Path()}, {"HOME", home.Path()},
            {"PULSE_SERVER", sound.Server()}, {"DBUS_SESSION_BUS_ADDRESS", bus.Address()},
            {"XDG_RUNTIME_DIR", home.Path()}};
        variables.insert(extra.begin(), extra.end());
        return Spawn(argv, variables);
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
    Range soundFloor, soundRatio, runtimeFloor, runtimeRatio, otherSplash, otherMain, otherHeard;
    // The other build against the game in the same round, where both met the same machine.
    Range otherSoundRound, otherMainRound, otherSoundFloorRound;
    const char *otherGame = std::getenv("ZORP_BENCH_OTHER_GAME");
    const int rounds = Rounds();
    // A build of the game: its splash, its main window and its start sound, in ms from its
    // spawn; nothing where one was missing.
    struct GameRun {
        double splash, main, sound;
    };
    const auto play = [&](const char *program) -> std::optional<GameRun> {
        x.Forget();
        const Clock::time_point start = Clock::now();
        sound.Listen(start);
        const pid_t pid = stage.Start({program});
        const GameMaps maps = WaitForGameMaps(x, start);
        const auto heardAt = sound.Heard(start + std::chrono::seconds(3));
        End(pid);
        if (!maps.splash || !maps.main || !heardAt)
            return std::nullopt;
        return GameRun{Ms(*maps.splash - start), Ms(*maps.main - start), Ms(*heardAt - start)};
    };
    // A floor's start sound in ms from its spawn, nothing where it was not heard. The sound
    // before it has died away before it is listened for.
    const auto hearFloor = [&](const char *program) -> std::optional<double> {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const Clock::time_point start = Clock::now();
        sound.Listen(start);
        const pid_t pid = stage.Start({program});
        const auto heardAt = sound.Heard(start + std::chrono::seconds(3));
        End(pid);
        return heardAt ? std::optional<double>(Ms(*heardAt - start)) : std::nullopt;
    };
    for (auto _ : state) {
        for (int pair = -1; pair < rounds; ++pair) {
            // Another build takes the game's place in every other round: measured always
            // last, a build was heard some 3 % later than in the game's place.
            const bool otherFirst = otherGame != nullptr && pair % 2 != 0;
            std::optional<GameRun> game;
            std::optional<GameRun> other;
            if (otherFirst)
                other = play(otherGame);
            else
                game = play(ZORP_PROGRAM);
            // The same without its sound.
            x.Forget();
            const Clock::time_point silentStart = Clock::now();
            pid_t pid = stage.Start({ZORP_WITHOUT_SOUND});
            const GameMaps silent = WaitForGameMaps(x, silentStart);
            End(pid);
            // The minimal window.
            x.Forget();
            const Clock::time_point minimalStart = Clock::now();
            pid = stage.Start({MINIMAL_WINDOW, "--stay"});
            const auto minimalMapped = x.NextMap(minimalStart + std::chrono::seconds(10));
            End(pid);
            // The start sound's floor: the same sample, played at once by a program that
            // loads Qt Widgets and the sound library with itself; then by one that loads the
            // library at run time.
            const std::optional<double> floorHeard = hearFloor(FLOOR_SOUND);
            const std::optional<double> runtimeHeard = hearFloor(FLOOR_SOUND_RUNTIME);
            if (otherGame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (otherFirst)
                    game = play(ZORP_PROGRAM);
                else
                    other = play(otherGame);
            }
            if (!game || !silent.splash || !silent.main || !minimalMapped || !floorHeard ||
                !runtimeHeard || (otherGame && !other)) {
                state.SkipWithError("a window was not mapped, or the start sound not heard");
                return;
            }
            // The first round only fills the page cache.
            if (pair < 0)
                continue;
            splash.Add(game->splash);
            main.Add(game->main);
            heard.Add(game->sound);
            silentSplash.Add(Ms(*silent.splash - silentStart));
            silentMain.Add(Ms(*silent.main - silentStart));
            minimal.Add(Ms(minimalMapped->when - minimalStart));
            soundFloor.Add(*floorHeard);
            mainRatio.Add(main.values.back() / minimal.values.back());
            splashRatio.Add(splash.values.back() / minimal.values.back());
            soundRatio.Add(heard.values.back() / soundFloor.values.back());
            runtimeFloor.Add(*runtimeHeard);
            runtimeRatio.Add(heard.values.back() / runtimeFloor.values.back());
            if (otherGame) {
                otherSplash.Add(other->splash);
                otherMain.Add(other->main);
                otherHeard.Add(other->sound);
                otherSoundRound.Add(other->sound / game->sound);
                otherMainRound.Add(other->main / game->main);
                otherSoundFloorRound.Add(other->sound / soundFloor.values.back());
            }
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
    Report(state, "sound_floor", soundFloor);
    Report(state, "sound_runtime_floor", runtimeFloor);
    const double floor = Median(minimal.values);
    state.counters["main_ratio"] = Median(main.values) / floor;
    state.counters["splash_ratio"] = Median(splash.values) / floor;
    state.counters["silent_main_ratio"] = Median(silentMain.values) / floor;
    state.counters["silent_splash_ratio"] = Median(silentSplash.values) / floor;
    state.counters["main_ratio_min"] = mainRatio.Low();
    state.counters["main_ratio_max"] = mainRatio.High();
    state.counters["splash_ratio_min"] = splashRatio.Low();
    state.counters["splash_ratio_max"] = splashRatio.High();
    state.counters["sound_ratio"] = Median(heard.values) / Median(soundFloor.values);
    state.counters["sound_ratio_round"] = Median(soundRatio.values);
    state.counters["sound_runtime_ratio"] = Median(heard.values) / Median(runtimeFloor.values);
    state.counters["sound_runtime_ratio_round"] = Median(runtimeRatio.values);
    if (otherGame) {
        Report(state, "other_splash", otherSplash);
        Report(state, "other_main", otherMain);
        Report(state, "other_sound", otherHeard);
        state.counters["other_main_ratio"] = Median(otherMain.values) / floor;
        state.counters["other_sound_ratio"] = Median(otherHeard.values) / Median(soundFloor.values);
        state.counters["other_sound_runtime_ratio"] =
            Median(otherHeard.values) / Median(runtimeFloor.values);
        state.counters["other_sound_ratio_round"] = Median(otherSoundFloorRound.values);
        state.counters["other_vs_game_sound_round"] = Median(otherSoundRound.values);
        state.counters["other_vs_game_main_round"] = Median(otherMainRound.values);
    }
    state.counters["rounds"] = rounds;
}

// Where the programs of a round get their fonts: the system's configuration as it is; the
// same fonts with a cache folder that is new for every program started, as after an update
// of the fonts; or the system's fonts and some 1,800 more (the Noto families, unpacked by
// `make bench` into the benchmark's own folder), their cache kept from the first round on.
enum class Fonts { System, EmptyCache, Many };

class FontSetup {
public:
    explicit FontSetup(Fonts fonts) : fonts_(fonts) {}
    bool Ready() const { return fonts_ != Fonts::Many || fs::is_directory(kManyFonts); }
    // The variables of one program's start.
    zorp::bench::Variables ForStart() {
        if (fonts_ == Fonts::System)
            return {};
        std::string cache = folder_.Path() + "/cache";
        if (fonts_ == Fonts::EmptyCache)
            cache += std::to_string(++starts_);
        const std::string conf = folder_.Path() + "/fonts" + std::to_string(starts_) + ".conf";
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n"
                               "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                               "<fontconfig>\n"
                               "  <dir>/usr/share/fonts</dir>\n"
                               "  <dir>/usr/local/share/fonts</dir>\n"
                            << (fonts_ == Fonts::Many ? "  <dir>" + kManyFonts + "</dir>\n" : "")
                            << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                               "  <cachedir>"
                            << cache << "</cachedir>\n</fontconfig>\n";
        return {{"FONTCONFIG_FILE", conf}};
    }
    // The font files the programs see besides the system's.
    long Added() const {
        long count = 0;
        if (fonts_ == Fonts::Many)
            for (const auto &entry : fs::recursive_directory_iterator(kManyFonts))
                count += entry.is_regular_file();
        return count;
    }

private:
    const std::string kManyFonts = BENCH_FONTS_DIR;
    Fonts fonts_;
    TemporaryFolder folder_;
    int starts_ = 0;
};

// When each named window of a program was mapped and first drawn into, in ms from its spawn;
// the name "" stands for the first window mapped, whatever its title.
struct Seen {
    std::optional<double> mapped, drawn;
};

std::map<std::string, Seen> Follow(XServer &x, Clock::time_point start,
                                   const std::vector<std::string> &titles) {
    std::map<std::string, Seen> seen;
    std::map<xcb_window_t, std::string> named;
    const auto done = [&] {
        return std::all_of(titles.begin(), titles.end(), [&](const std::string &title) {
            return seen[title].mapped && seen[title].drawn;
        });
    };
    while (!done()) {
        const auto event = x.NextEvent(start + std::chrono::seconds(20));
        if (!event)
            break;
        const double ms = Ms(event->when - start);
        if (event->kind == XServer::Event::Map) {
            for (const std::string &title : titles) {
                if (title == event->name || (title.empty() && named.empty())) {
                    named[event->window] = title;
                    if (!seen[title].mapped)
                        seen[title].mapped = ms;
                }
            }
        } else if (const auto it = named.find(event->window);
                   it != named.end() && !seen[it->second].drawn) {
            seen[it->second].drawn = ms;
        }
    }
    return seen;
}

// The game against the floors of its windows, in turns, with the fonts of `state.range(0)`:
// the splash's first drawing (XDamage) against the splash-like window's and the empty
// window's, the main window's map against the main window of its kind's.
void BM_FirstDrawn(benchmark::State &state) {
    const auto fonts = static_cast<Fonts>(state.range(0));
    state.SetLabel(fonts == Fonts::System       ? "system fonts"
                   : fonts == Fonts::EmptyCache ? "empty font cache"
                                                : "many fonts");
    Stage stage;
    if (!stage.Ready(state))
        return;
    FontSetup setup(fonts);
    if (!setup.Ready()) {
        state.SkipWithError("no fonts unpacked for the many-fonts runs (make bench)");
        return;
    }
    XServer &x = stage.x;
    SoundServer &sound = stage.sound;
    std::map<std::string, Range> figures;
    const std::vector<std::pair<std::string, std::vector<std::string>>> floors = {
        {"a", {MINIMAL_WINDOW, "--stay"}},
        {"c", {FLOOR_SPLASH, "--stay"}},
        {"d", {FLOOR_MAIN_WINDOW, "--stay"}}};
    const char *otherGame = std::getenv("ZORP_BENCH_OTHER_GAME");
    for (auto _ : state) {
        for (int round = -1; round < Rounds(); ++round) {
            std::map<std::string, double> got;
            bool complete = true;
            const auto note = [&](const std::string &name, const std::optional<double> &ms) {
                complete = complete && ms.has_value();
                if (ms)
                    got[name] = *ms;
            };
            // One start of a build of the game: its windows and its start sound, under names
            // with the prefix given.
            const auto play = [&](const std::string &program, const std::string &prefix) {
                x.Forget();
                const Clock::time_point start = Clock::now();
                sound.Listen(start);
                const pid_t pid = stage.Start({program}, setup.ForStart());
                auto game = Follow(x, start, {"Form2", "Zorp! v1.0"});
                const auto heardAt = sound.Heard(start + std::chrono::seconds(3));
                End(pid);
                note(prefix + "splash_drawn", game["Form2"].drawn);
                note(prefix + "splash_mapped", game["Form2"].mapped);
                note(prefix + "main_mapped", game["Zorp! v1.0"].mapped);
                note(prefix + "main_drawn", game["Zorp! v1.0"].drawn);
                note(prefix + "sound",
                     heardAt ? std::optional<double>(Ms(*heardAt - start)) : std::nullopt);
            };
            play(ZORP_PROGRAM, "");
            if (otherGame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                play(otherGame, "other_");
            }
            for (const auto &[name, argv] : floors) {
                x.Forget();
                const Clock::time_point start = Clock::now();
                const pid_t pid = stage.Start(argv, setup.ForStart());
                auto floor = Follow(x, start, {""});
                End(pid);
                note(name + "_mapped", floor[""].mapped);
                note(name + "_drawn", floor[""].drawn);
            }
            if (!complete) {
                state.SkipWithError("a window was not mapped or drawn, or the sound not heard");
                return;
            }
            // The first round only fills the page cache and the fonts' cache.
            if (round < 0)
                continue;
            for (const auto &[name, ms] : got)
                figures[name].Add(ms);
            figures["splash_c_round"].Add(got["splash_drawn"] / got["c_drawn"]);
            figures["splash_a_round"].Add(got["splash_drawn"] / got["a_drawn"]);
            figures["main_d_round"].Add(got["main_mapped"] / got["d_mapped"]);
            if (otherGame)
                figures["other_main_d_round"].Add(got["other_main_mapped"] / got["d_mapped"]);
            // The sound of this run has died away before the next is listened for.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        state.SetIterationTime(Median(figures["main_mapped"].values) / 1e3);
    }
    for (const auto &[name, range] : figures) {
        if (name.ends_with("_round"))
            state.counters[name] = Median(range.values);
        else
            Report(state, name, range);
    }
    const auto ratio = [&](const char *game, const char *floor) {
        return Median(figures[game].values) / Median(figures[floor].values);
    };
    state.counters["splash_c"] = ratio("splash_drawn", "c_drawn");
    state.counters["splash_a"] = ratio("splash_drawn", "a_drawn");
    state.counters["main_d"] = ratio("main_mapped", "d_mapped");
    state.counters["main_d_drawn"] = ratio("main_drawn", "d_drawn");
    if (otherGame) {
        state.counters["other_splash_c"] = ratio("other_splash_drawn", "c_drawn");
        state.counters["other_splash_a"] = ratio("other_splash_drawn", "a_drawn");
        state.counters["other_main_d"] = ratio("other_main_mapped", "d_mapped");
    }
    state.counters["added_fonts"] = double(setup.Added());
    state.counters["rounds"] = Rounds();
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
    std::vector<Program> programs = {
        {"zorp", {ZORP_PROGRAM}, {}, {}, {}, {}, {}},
        {"silent", {ZORP_WITHOUT_SOUND}, {}, {}, {}, {}, {}},
        {"minimal", {MINIMAL_WINDOW, "--stay"}, {}, {}, {}, {}, {}},
        {"floor_c", {FLOOR_SPLASH, "--stay"}, {}, {}, {}, {}, {}},
        {"floor_d", {FLOOR_MAIN_WINDOW, "--stay"}, {}, {}, {}, {}, {}}};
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
    state.counters["rss_2s_over_floor_d"] = Median(programs[0].rss2) / Median(programs[4].rss2);
}

} // namespace

BENCHMARK(BM_WindowsMapped)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstDrawn)
    ->ArgName("fonts")
    ->Arg(int(Fonts::System))
    ->Arg(int(Fonts::EmptyCache))
    ->Arg(int(Fonts::Many))
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryAndIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
