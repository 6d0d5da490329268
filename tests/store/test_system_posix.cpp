#include "test_system.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorp::test {

int CurrentProcessId() {
    return static_cast<int>(::getpid());
}

int EndedProcessId() {
    const pid_t child = ::fork();
    EXPECT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    EXPECT_EQ(::waitpid(child, nullptr, 0), child);
    return static_cast<int>(child);
}

// The one that started the tests.
OtherProcess::OtherProcess() : id_(static_cast<int>(::getppid())) {}
OtherProcess::~OtherProcess() = default;

void SetEnvironment(const char *name, const std::optional<std::string> &value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

const char *const kConfigVariable = "XDG_CONFIG_HOME";

long long PeakMemoryKiB() {
    rusage usage{};
    EXPECT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
    return usage.ru_maxrss;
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
