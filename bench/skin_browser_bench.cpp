// The skin browser opening folders of 10,000 and 100,000 skins, from the opening until the
// titles are painted (bench/skin_browser_titles), with accessibility off and on; and its
// resident size over a listing of 100,000 and its Cancel (bench/skin_browser_memory). On, the
// program runs as a screen-reader user's does: QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on a
// session bus with the accessibility bus, and a listener registered for a reader's events.
#include "bench_process.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using zorp::bench::End;
using zorp::bench::Spawn;
using zorp::bench::TemporaryFolder;

// A program's first line on its standard output, or nothing within ten seconds; the program
// goes on running.
std::string FirstLine(const std::vector<std::string> &argv, const zorp::bench::Variables &env,
                      pid_t &pid) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    pid = Spawn(argv, env, "/dev/null", fds[1]);
    ::close(fds[1]);
    std::string line;
    char c = 0;
    pollfd wait{fds[0], POLLIN, 0};
    while (::poll(&wait, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(fds[0]);
    return line;
}

// Xvfb, a session bus with the accessibility bus on it, and the screen reader's side.
class Desktop {
public:
    Desktop() {
        const std::string number = FirstLine(
            {"Xvfb", "-nolisten", "tcp", "-screen", "0", "1024x768x24", "-displayfd", "1"}, {},
            xvfb_);
        if (number.empty())
            return;
        display_ = ":" + number;
        const std::string socket = folder_.Path() + "/bus";
        runtime_ = folder_.Path() + "/runtime";
        fs::create_directories(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all);
        address_ = "unix:path=" + socket;
        // The accessibility bus and its registry are started on demand by this bus, on the
        // X server as a desktop session's are; the registry does not start without one.
        bus_ =
            Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_},
                  {{"HOME", folder_.Path()}, {"XDG_RUNTIME_DIR", runtime_}, {"DISPLAY", display_}});
        for (int i = 0; i < 100 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!fs::exists(socket))
            return;
        // The system's Python, which has the GObject bindings, not one first on PATH.
        ready_ = FirstLine({"/usr/bin/python3", SCREEN_READER_LISTENER}, Variables(false),
                           reader_) == "listening";
    }
    ~Desktop() {
        End(reader_);
        End(bus_);
        End(xvfb_);
    }
    bool Ready() const { return ready_; }

    zorp::bench::Variables Variables(bool accessibility) const {
        zorp::bench::Variables env = {{"DISPLAY", display_},
                                      {"QT_QPA_PLATFORM", "xcb"},
                                      {"DBUS_SESSION_BUS_ADDRESS", address_},
                                      {"XDG_RUNTIME_DIR", runtime_},
                                      {"HOME", folder_.Path()}};
        if (accessibility)
            env.emplace("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        return env;
    }

private:
    TemporaryFolder folder_;
    std::string display_, runtime_, address_;
    pid_t xvfb_ = -1, bus_ = -1, reader_ = -1;
    bool ready_ = false;
};

// A folder of `count` whole skins, made once for the program's run.
const std::string &SkinFolder(int count) {
    static std::map<int, std::unique_ptr<TemporaryFolder>> folders;
    std::unique_ptr<TemporaryFolder> &folder = folders[count];
    if (!folder) {
        folder = std::make_unique<TemporaryFolder>();
        for (int i = 0; i < count; ++i)
            std::ofstream(folder->Path() + "/skin" + std::to_string(i) + ".zrp", std::ios::binary)
                << zorp::bench::WholeSkinBytes(i);
    }
    return folder->Path();
}

// Runs `program` on the folder of state.range(0) skins, with accessibility as state.range(1)
// says, to its end; false, the benchmark skipped, where the desktop or the program failed.
bool RunOnFolder(benchmark::State &state, const char *program, const std::string &result) {
    static Desktop desktop;
    if (!desktop.Ready()) {
        state.SkipWithError("no private Xvfb, session bus with at-spi2-core, or python3-gi "
                            "with gir1.2-atspi-2.0");
        return false;
    }
    const std::string &folder = SkinFolder(static_cast<int>(state.range(0)));
    fs::remove(result);
    const pid_t pid = Spawn({program, folder, result}, desktop.Variables(state.range(1) != 0));
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        state.SkipWithError("the browser did not list the titles");
        return false;
    }
    return true;
}

void BM_SkinBrowserTitles(benchmark::State &state) {
    TemporaryFolder results;
    const std::string result = results.Path() + "/ms";
    for (auto _ : state) {
        if (!RunOnFolder(state, SKIN_BROWSER_TITLES, result))
            return;
        double ms = 0;
        std::ifstream(result) >> ms;
        state.SetIterationTime(ms / 1000);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The resident size over a listing of the folder and its Cancel, twice
// (bench/skin_browser_memory), in MB: what Cancel leaves of the listing and what a second
// listing of the same folder costs.
void BM_SkinBrowserMemory(benchmark::State &state) {
    TemporaryFolder results;
    const std::string result = results.Path() + "/kib";
    double before = 0, listed = 0, cancelled = 0, relisted = 0, recancelled = 0;
    for (auto _ : state) {
        if (!RunOnFolder(state, SKIN_BROWSER_MEMORY, result))
            return;
        std::ifstream(result) >> before >> listed >> cancelled >> relisted >> recancelled;
        state.SetIterationTime(1e-3);
    }
    state.counters["before_MB"] = before / 1024;
    state.counters["listed_MB"] = listed / 1024;
    state.counters["kept_after_cancel_MB"] = (cancelled - before) / 1024;
    state.counters["second_listing_MB"] = (relisted - cancelled) / 1024;
    state.counters["first_listing_MB"] = (listed - before) / 1024;
    state.counters["kept_after_second_cancel_MB"] = (recancelled - before) / 1024;
}

} // namespace

// The machine is shared, so the median of several runs is what counts.
BENCHMARK(BM_SkinBrowserTitles)
    ->ArgNames({"skins", "accessibility"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SkinBrowserMemory)
    ->ArgNames({"skins", "accessibility"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
