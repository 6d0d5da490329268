// The bus probe against real bus daemons, stopped ones and sockets that never answer.
#include "launch/accessibility_buses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zorp::launch::BusProbe;
using zorp::launch::SilentBus;

// Counts the entries of /proc/self/fd. The figure includes "." and ".." and the descriptor opendir
// itself holds, so it is three too high each time, which cancels out when two calls are compared.
int OpenDescriptors() {
    int count = 0;
    if (DIR *folder = ::opendir("/proc/self/fd")) {
        while (::readdir(folder) != nullptr)
            ++count;
        ::closedir(folder);
    }
    return count;
}

// A folder of the test's own, gone with it.
struct Folder {
    std::filesystem::path path;
    Folder() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string that
        // ends in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "zorp-bus-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// A bus daemon of the test's own at `address`; Stop() leaves it taking connections and
// answering none.
class Daemon {
public:
    // The child's standard output is the pipe, so the constructor blocks until the daemon prints
    // its address or ends. If the program cannot be run, the child exits with 127 and Up() stays
    // false.
    explicit Daemon(const std::string &address) : address_(address) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(ready[1], 1);
            // As root it says it cannot raise its descriptor limit: not the test's business.
            if (const int nothing = ::open("/dev/null", O_WRONLY); nothing >= 0)
                ::dup2(nothing, 2);
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile",
                     ("--address=" + address).c_str(), "--print-address=1", nullptr);
            ::_exit(127);
        }
        ::close(ready[1]);
        // The address is printed once the daemon listens.
        char printed[512];
        // With the parent's write end closed, a child that dies unheard gives end of file, and
        // read returns 0 instead of blocking for ever.
        up_ = pid_ > 0 && ::read(ready[0], printed, sizeof printed) > 0;
        ::close(ready[0]);
    }
    ~Daemon() {
        // Without this check a failed fork would pass -1 to kill, which signals every process it
        // may reach. SIGKILL also ends a daemon held by SIGSTOP, where SIGTERM would stay pending;
        // waitpid then reaps it.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Up() const { return up_; }
    // The kernel goes on queueing connections on a stopped process's listening socket, so a client
    // connects and then hears nothing. Call it only once Up() is true, when pid_ is a real child.
    void Stop() { ::kill(pid_, SIGSTOP); }
    const std::string &Address() const { return address_; }

private:
    std::string address_;
    pid_t pid_ = -1;
    bool up_ = false;
};

// A socket that takes connections, up to `queue` waiting, and never accepts or answers one.
class DeafListener {
public:
    DeafListener(const std::filesystem::path &path, int queue) {
        descriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un local{};
        local.sun_family = AF_UNIX;
        // The structure starts zeroed and the copy stops one byte short of the array, so the path
        // always ends in a zero byte.
        path.string().copy(local.sun_path, sizeof local.sun_path - 1);
        listening_ = ::bind(descriptor_, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0 &&
                     ::listen(descriptor_, queue) == 0;
        address_ = "unix:path=" + path.string();
    }
    ~DeafListener() {
        for (const int filler : fillers_)
            ::close(filler);
        ::close(descriptor_);
    }
    // The destructor closes the descriptors, so a copy would close the same numbers twice.
    DeafListener(const DeafListener &) = delete;
    DeafListener &operator=(const DeafListener &) = delete;
    bool Listening() const { return listening_; }
    // Fills the queue with connections of its own.
    void Fill() {
        // The sockets do not block, so connect fails at once when the queue is full, and that ends
        // the loop. With a queue of 0 Linux still lets one connection wait: the first filler gets
        // in and the second is refused.
        for (int i = 0; i < 8; ++i) {
            const int filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            sockaddr_un local{};
            local.sun_family = AF_UNIX;
            // Drops the ten characters of "unix:path=", so "unix:path=/tmp/x/full" gives
            // "/tmp/x/full".
            address_.substr(10).copy(local.sun_path, sizeof local.sun_path - 1);
            if (::connect(filler, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
                ::close(filler);
                return;
            }
            fillers_.push_back(filler);
        }
    }
    const std::string &Address() const { return address_; }

private:
    int descriptor_ = -1;
    bool listening_ = false;
    std::string address_;
    std::vector<int> fillers_;
};

// The probe's variables for one case, put back after it.
class Variables {
public:
    Variables(const std::optional<std::string> &session, const std::optional<std::string> &bus,
              const std::string &runtime) {
        // The old values are copied before the first Set, since changing the environment can
        // invalidate what getenv returned.
        for (const char *name :
             {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR"}) {
            const char *value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        Set("DBUS_SESSION_BUS_ADDRESS", session);
        Set("AT_SPI_BUS_ADDRESS", bus);
        Set("XDG_RUNTIME_DIR", runtime);
    }
    ~Variables() {
        for (const auto &[name, value] : saved_)
            Set(name, value);
    }

private:
    // No value removes the variable, which differs from an empty string: that would leave it set
    // but empty.
    static void Set(const std::string &name, const std::optional<std::string> &value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class BusProbeTest : public testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so no case tries to start a daemon that is
    // not installed.
    void SetUp() override {
        if (std::system("command -v dbus-daemon >/dev/null") != 0)
            GTEST_SKIP() << "no dbus-daemon (package dbus-daemon)";
    }

    // What the probe says within `wait`, and how long it took; it must leave no descriptor.
    SilentBus Probe(std::chrono::milliseconds wait, std::chrono::milliseconds &took) {
        const int before = OpenDescriptors();
        const auto start = std::chrono::steady_clock::now();
        BusProbe probe;
        const SilentBus silent = probe.Wait(wait);
        took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        // The probe is still alive here, so connections must be closed by the time Wait returns;
        // leaving them to its destructor would fail.
        EXPECT_EQ(OpenDescriptors(), before) << "a connection was left open";
        return silent;
    }

    // Outlives the locals of a test body, so the daemons and listeners are gone before their
    // folder is removed.
    Folder folder;
};

// Far above the 1000 ms allowed to an immediate answer, so a probe that merely ran out its wait
// cannot pass for one that answered.
constexpr auto kLongWait = 5000ms;
constexpr auto kShortWait = 300ms;

TEST_F(BusProbeTest, BusesThatAnswerOrAreNotThereAnswerAtOnce) {
    Daemon session("unix:path=" + (folder.path / "session").string());
    Daemon abstract("unix:abstract=" + (folder.path / "abstract").string());
    Daemon accessibility("unix:path=" + (folder.path / "accessibility").string());
    ASSERT_TRUE(session.Up() && abstract.Up() && accessibility.Up());
    // Nothing listens at this path, so connecting fails at once instead of waiting.
    const std::string nowhere = "unix:path=" + (folder.path / "nowhere").string();
    const struct {
        const char *name;
        std::optional<std::string> session, bus;
    } cases[] = {
        {"a session bus without an accessibility bus", session.Address(), std::nullopt},
        {"one on an abstract socket", abstract.Address(), std::nullopt},
        {"one named after an address that refuses", nowhere + ";" + session.Address(),
         std::nullopt},
        {"an accessibility bus named by the environment", session.Address(),
         accessibility.Address()},
        {"no daemon at either address", nowhere, nowhere},
        {"an address of a kind not spoken here", "tcp:host=127.0.0.1,port=9", std::nullopt},
        {"no session bus named, none in the runtime folder", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        // Lives for one round of the loop, so each case starts from the restored environment.
        Variables variables(c.session, c.bus, folder.path.string());
        std::chrono::milliseconds took{};
        EXPECT_EQ(Probe(kLongWait, took), SilentBus::None) << c.name;
        EXPECT_LT(took, 1000ms) << c.name;
    }
}

TEST_F(BusProbeTest, TheUsersBusInTheRuntimeFolderIsFoundWithoutTheVariable) {
    Daemon session("unix:path=" + (folder.path / "bus").string());
    ASSERT_TRUE(session.Up());
    // A live bus would give None, the same result as finding no bus at all. Only a stopped one
    // shows that the probe looked in the runtime folder.
    session.Stop();
    Variables variables(std::nullopt, std::nullopt, folder.path.string());
    std::chrono::milliseconds took{};
    EXPECT_EQ(Probe(kShortWait, took), SilentBus::Session);
}

TEST_F(BusProbeTest, ABusThatTakesTheConnectionAndNeverAnswersIsSilentAfterTheWait) {
    Daemon stopped("unix:path=" + (folder.path / "stopped").string());
    Daemon live("unix:path=" + (folder.path / "live").string());
    ASSERT_TRUE(stopped.Up() && live.Up());
    stopped.Stop();
    // Two kinds of silence: "deaf" has room, so the connection succeeds and no reply follows,
    // while "full" has its queue taken up by Fill, so connecting itself cannot finish.
    DeafListener deaf(folder.path / "deaf", 4);
    DeafListener full(folder.path / "full", 0);
    ASSERT_TRUE(deaf.Listening() && full.Listening());
    full.Fill();
    // The accessibility cases run with a live session bus and with none, so the silent bus must be
    // named correctly either way.
    const struct {
        const char *name;
        std::optional<std::string> session, bus;
        SilentBus silent;
    } cases[] = {
        {"a stopped session bus", stopped.Address(), std::nullopt, SilentBus::Session},
        {"a socket that never answers", deaf.Address(), std::nullopt, SilentBus::Session},
        {"a socket whose queue is full", full.Address(), std::nullopt, SilentBus::Session},
        {"a stopped accessibility bus", live.Address(), stopped.Address(),
         SilentBus::Accessibility},
        {"a stopped accessibility bus, no session bus", std::nullopt, stopped.Address(),
         SilentBus::Accessibility},
    };
    for (const auto &c : cases) {
        Variables variables(c.session, c.bus, folder.path.string());
        std::chrono::milliseconds took{};
        EXPECT_EQ(Probe(kShortWait, took), c.silent) << c.name;
        // Together the bounds ask for 300 ms up to 800 ms: the probe may not give up early, nor
        // spend a second full wait on another bus or attempt.
        EXPECT_GE(took, kShortWait) << c.name;
        EXPECT_LT(took, kShortWait + 500ms) << c.name;
    }
}

} // namespace
