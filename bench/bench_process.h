#pragma once

// What the start-up benchmarks share: a settings folder of their own, and programs started
// in it with a few variables of the environment replaced.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace zorp::bench {

// A new folder of its own, removed with everything in it when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zorp-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;
    const std::string &Path() const { return path_; }

private:
    std::string path_;
};

// A settings folder of its own, holding what a player's last quit wrote.
class ConfigHome {
public:
    ConfigHome() { std::filesystem::create_directories(std::filesystem::path(Path()) / "zorp"); }

    // Every start appends a banner; the file is put back so each run reads the same.
    void Reset() const {
        std::ofstream(std::filesystem::path(Path()) / "zorp" / "zorp.ini",
                      std::ios::binary | std::ios::trunc)
            << "[Zorp!]\r\nSkin=\r\n\r\nBackColorR=0\r\nBackColorg=0\r\nBackColorb=128\r\n"
               "FontColorR=255\r\nFontColorg=255\r\nFontColorb=0\r\n\r\nPlayer1=Anna\r\n"
               "Player2=Bert\r\n\r\n";
    }
    const std::string &Path() const { return folder_.Path(); }

private:
    TemporaryFolder folder_;
};

using Variables = std::map<std::string, std::string>;

// Starts `argv` with the given variables replaced or added, input from `input` and output
// to the descriptor `output`, or discarded; -1 on failure.
inline pid_t Spawn(const std::vector<std::string> &argv, const Variables &replaced,
                   const char *input = "/dev/null", int output = -1) {
    std::vector<std::string> variables;
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!replaced.contains(variable.substr(0, variable.find('='))))
            variables.push_back(variable);
    }
    for (const auto &[name, value] : replaced)
        variables.push_back(name + "=" + value);
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char *> argp;
    for (std::string &arg : args)
        argp.push_back(arg.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input, O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Ends a program started by Spawn and waits for it.
inline void End(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// Skin number `i` of a large folder, whole: title, four picture names, six colour bytes.
inline std::string WholeSkinBytes(int i) {
    const std::string title = "Skin number " + std::to_string(i);
    std::string bytes(1, static_cast<char>(100 + title.size()));
    bytes += title;
    for (const char *picture : {"column1", "column2", "column3", "handles"}) {
        bytes += static_cast<char>(100 + 7);
        bytes += picture;
    }
    bytes += std::string("\x10\x20\x30\xf0\xe0\xd0", 6);
    return bytes;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Usage {
    long ticks = 0;           // user and system time of the whole process
    long contextSwitches = 0; // over all its threads: every wake-up counts
};

inline Usage ReadUsage(pid_t pid) {
    namespace fs = std::filesystem;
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

} // namespace zorp::bench
