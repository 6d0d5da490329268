#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// What the store's tests ask of the system, each system in its own way
// (test_system_posix.cpp, test_system_windows.cpp).
namespace zorp::test {

int CurrentProcessId();

// The id of a process that has ended: it names no process now.
int EndedProcessId();

// Another process that runs as long as this object lives.
class OtherProcess {
public:
    OtherProcess();
    ~OtherProcess();
    OtherProcess(const OtherProcess &) = delete;
    OtherProcess &operator=(const OtherProcess &) = delete;
    int id() const { return id_; }

private:
    int id_ = 0;
    // The system's handles on the process, where it gives any.
    void *process_ = nullptr;
    void *thread_ = nullptr;
};

// Sets the environment variable, or removes it for nothing.
void SetEnvironment(const char *name, const std::optional<std::string> &value);

// The variable that names the folder of each user's configuration.
extern const char *const kConfigVariable;

// Starts a new peak of memory at what the process holds now, where the system allows it, and
// gives the memory it holds; where it does not, a rise shows only above earlier peaks.
long long ResetPeakMemoryKiB();
// The most memory held at once since ResetPeakMemoryKiB.
long long PeakMemoryKiBSinceReset();

// The longest path that the C library's file functions open.
extern const std::size_t kPathNearTheLimit;

// Why this run can write to `file` in `folder` although both are marked read-only;
// nothing where the marks hold.
std::optional<std::string> ReadOnlyIgnored(const std::filesystem::path &folder,
                                           const std::filesystem::path &file);

// Whether the 8-bit code page spells every file name the system can hold.
bool CodePageSpellsEveryName();

bool RunningUnderWine();

} // namespace zorp::test
