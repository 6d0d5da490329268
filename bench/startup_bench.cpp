// Whole processes, offscreen: the game's start-up to its first painted main window beside
// an empty Qt window, and the game's CPU use while it waits for a player.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 11;

// A settings folder of its own, holding what a player's last quit wrote.
class ConfigHome {
public:
    ConfigHome() {
        std::string pattern = (fs::temp_directory_path() / "zorp-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
        fs::create_directories(fs::path(path_) / "zorp");
    }
    ~ConfigHome() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Every start appends a banner; the file is put back so each run reads the same.
    void Reset() const {
        std::ofstream(fs::path(path_) / "zorp" / "zorp.ini", std::ios::binary | std::ios::trunc)
            << "[Zorp!]\r\nSkin=\r\n\r\nBackColorR=0\r\nBackColorg=0\r\nBackColorb=128\r\n"
               "FontColorR=255\r\nFontColorg=255\r\nFontColorb=0\r\n\r\nPlayer1=Anna\r\n"
               "Player2=Bert\r\n\r\n";
    }
    const std::string &Path() const { return path_; }

private:
    std::string path_;
};

// Starts the program offscreen with its settings in `home`, output discarded.
pid_t Start(const std::string &program, const ConfigHome &home) {
    std::vector<std::string> variables;
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            variable.rfind("XDG_CONFIG_HOME=", 0) != 0)
            variables.push_back(variable);
    }
    variables.push_back("QT_QPA_PLATFORM=offscreen");
    variables.push_back("XDG_CONFIG_HOME=" + home.Path());
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = program;
    char *argv[] = {name.data(), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

struct Usage {
    long ticks = 0;           // user and system time of the whole process
    long contextSwitches = 0; // over all its threads: every wake-up counts
};

Usage ReadUsage(pid_t pid) {
    Usage usage;
    const fs::path proc = fs::path("/proc") / std::to_string(pid);
    std::ifstream statFile(proc / "stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    // The fields after the name, which may itself hold blanks: state is the first, utime the
    // twelfth and stime the thirteenth.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int i = 0; i < 13 && fields >> field; ++i) {
        if (i == 11 || i == 12)
            usage.ticks += std::stol(field);
    }
    std::error_code error;
    for (const fs::directory_entry &task : fs::directory_iterator(proc / "task", error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                usage.contextSwitches += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return usage;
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
