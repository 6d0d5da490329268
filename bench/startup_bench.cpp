// Whole processes, offscreen: the game's start-up to its first painted main window beside
// an empty Qt window, and the game's CPU use while it waits for a player.
#include "bench_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

using Clock = std::chrono::steady_clock;
using zorp::bench::ConfigHome;
using zorp::bench::Median;
using zorp::bench::ReadUsage;
using zorp::bench::Usage;

constexpr int kRuns = 11;

// Starts the program offscreen with its settings in `home`, output discarded.
pid_t Start(const std::string &program, const ConfigHome &home) {
    return zorp::bench::Spawn({program},
                              {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", home.Path()}});
}

// Seconds from the start of the process to its end; negative when it failed.
double TimeRun(const std::string &program, const ConfigHome &home) {
    home.Reset();
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(program, home);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The programs run in turns, so a change in the machine's load falls on all alike.
void BM_StartupToFirstWindow(benchmark::State &state) {
    const ConfigHome home;
    const std::vector<const char *> programs = {ZORP_FIRST_WINDOW, MINIMAL_WINDOW};
    std::vector<std::vector<double>> times(programs.size());
    for (auto _ : state) {
        // One untimed run each fills the page cache.
        for (const char *program : programs)
            TimeRun(program, home);
        for (int run = 0; run < kRuns; ++run) {
            for (std::size_t p = 0; p < programs.size(); ++p)
                times[p].push_back(TimeRun(programs[p], home));
        }
        for (const std::vector<double> &runs : times) {
            if (*std::min_element(runs.begin(), runs.end()) < 0) {
                state.SkipWithError("a program failed to show its window");
                return;
            }
        }
        state.SetIterationTime(Median(times[0]));
    }
    const double game = Median(times[0]);
    const double minimal = Median(times[1]);
    state.counters["zorp_ms"] = game * 1e3;
    state.counters["minimal_ms"] = minimal * 1e3;
    state.counters["ratio"] = game / minimal;
}

// The real program, left alone after start-up: with no timers it should not run at all.
void BM_IdleCpu(benchmark::State &state) {
    const ConfigHome home;
    constexpr auto kSettle = std::chrono::seconds(2);
    constexpr auto kIdle = std::chrono::seconds(5);
    Usage before;
    Usage after;
    for (auto _ : state) {
        home.Reset();
        const pid_t pid = Start(ZORP_PROGRAM, home);
        if (pid < 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        std::this_thread::sleep_for(kSettle);
        before = ReadUsage(pid);
        std::this_thread::sleep_for(kIdle);
        after = ReadUsage(pid);
        int status = 0;
        const bool stillRunning = ::waitpid(pid, &status, WNOHANG) == 0;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        if (!stillRunning) {
            state.SkipWithError("the game ended by itself");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(kIdle).count());
    }
    const double msPerTick = 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    state.counters["idle_cpu_ms"] = static_cast<double>(after.ticks - before.ticks) * msPerTick;
    state.counters["wakeups"] = static_cast<double>(after.contextSwitches - before.contextSwitches);
}

} // namespace

BENCHMARK(BM_StartupToFirstWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
