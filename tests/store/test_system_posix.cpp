/*
 * Answers the tests' questions about the system with POSIX calls and the process files under
 * /proc. Both memory figures are read by StatusKiB from the same status file, and a peak belongs
 * to one test only if ResetPeakMemoryKiB was called before it.
 */
#include "test_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace zorp::test {

int CurrentProcessId() {
    return static_cast<int>(::getpid());
}

int EndedProcessId() {
    const pid_t child = ::fork();
    EXPECT_GE(child, 0);
    // The child leaves by _exit so that it neither runs the test program's exit handlers nor
    // flushes its copied output buffers a second time.
    if (child == 0)
        ::_exit(0);
    // Until the parent has waited, the ended child remains as a zombie and its id still names a
    // process.
    EXPECT_EQ(::waitpid(child, nullptr, 0), child);
    return static_cast<int>(child);
}

// The one that started the tests.
OtherProcess::OtherProcess() : id_(static_cast<int>(::getppid())) {}
// The process is the parent of the tests, so nothing is ended here.
OtherProcess::~OtherProcess() = default;

void SetEnvironment(const char *name, const std::optional<std::string> &value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

const char *const kConfigVariable = "XDG_CONFIG_HOME";

namespace {

long long StatusKiB(const std::string &field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Matches only at the start of the line. The number's parse skips the blanks after the
        // colon and stops before the unit.
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(field.size()));
    }
    ADD_FAILURE() << "no " << field << " in /proc/self/status";
    return -1;
}

} // namespace

long long ResetPeakMemoryKiB() {
    // No earlier test's peak then hides ours.
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKiB("VmRSS:");
}

long long PeakMemoryKiBSinceReset() {
    return StatusKiB("VmHWM:");
}

const std::size_t kPathNearTheLimit = 4089;

std::optional<std::string> ReadOnlyIgnored(const std::filesystem::path &folder,
                                           const std::filesystem::path &) {
    if (access(folder.string().c_str(), W_OK) == 0)
        return "permissions do not stop this user (root); see FolderThatIsAFile";
    return std::nullopt;
}

// Names are bytes here: each is spelled as it is.
bool CodePageSpellsEveryName() {
    return true;
}

bool RunningUnderWine() {
    return false;
}

} // namespace zorp::test
