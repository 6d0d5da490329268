#include "test_system.h"

#include "store/windows_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <psapi.h>

namespace zorp::test {

namespace {

// This test program started anew, held before its first instruction.
PROCESS_INFORMATION StartSuspended() {
    char program[MAX_PATH] = {};
    EXPECT_GT(GetModuleFileNameA(nullptr, program, MAX_PATH), 0u);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessA(program, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               nullptr, &startup, &process));
    return process;
}

void EndAndForget(HANDLE process, HANDLE thread) {
    TerminateProcess(process, 0);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(thread);
    CloseHandle(process);
}

} // namespace

int CurrentProcessId() {
    return static_cast<int>(GetCurrentProcessId());
}

// With no handle left open the id names no process now.
int EndedProcessId() {
    const PROCESS_INFORMATION process = StartSuspended();
    EndAndForget(process.hProcess, process.hThread);
    return static_cast<int>(process.dwProcessId);
}

OtherProcess::OtherProcess() {
    const PROCESS_INFORMATION process = StartSuspended();
    id_ = static_cast<int>(process.dwProcessId);
    process_ = process.hProcess;
    thread_ = process.hThread;
}

OtherProcess::~OtherProcess() {
    EndAndForget(process_, thread_);
}

void SetEnvironment(const char *name, const std::optional<std::string> &value) {
    // An empty value removes the variable there.
    _putenv_s(name, value ? value->c_str() : "");
}

const char *const kConfigVariable = "APPDATA";

// The system keeps one peak for the process's life: a rise shows only above earlier peaks.
long long ResetPeakMemoryKiB() {
    return PeakMemoryKiBSinceReset();
}

long long PeakMemoryKiBSinceReset() {
    PROCESS_MEMORY_COUNTERS counters{};
    EXPECT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
    return static_cast<long long>(counters.PeakWorkingSetSize / 1024);
}

// MAX_PATH with its end.
const std::size_t kPathNearTheLimit = 259;

std::optional<std::string> ReadOnlyIgnored(const std::filesystem::path &,
                                           const std::filesystem::path &file) {
    // There only the file's read-only mark counts, and Wine run as root lets even that be
    // written.
    if (std::ofstream(file, std::ios::app))
        return "the read-only mark does not stop writes here";
    return std::nullopt;
}

bool CodePageSpellsEveryName() {
    return GetACP() == CP_UTF8;
}

bool RunningUnderWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

} // namespace zorp::test
