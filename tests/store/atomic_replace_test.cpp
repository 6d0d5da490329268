#include "store/atomic_replace.h"
#include "store/local_path.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include "store/windows_api.h"
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

using zorp::ReplaceAtomically;
using zorp::test::WriteBytes;

std::string ReadBytes(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

unsigned Mode(const fs::path &path) {
    return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask);
}

std::vector<std::string> SortedNames(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

#ifdef _WIN32
int CurrentProcessId() {
    return static_cast<int>(GetCurrentProcessId());
}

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

void EndAndForget(const PROCESS_INFORMATION &process) {
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The id of a process that has ended: with no handle left open it names no process now.
int EndedProcessId() {
    const PROCESS_INFORMATION process = StartSuspended();
    EndAndForget(process);
    return static_cast<int>(process.dwProcessId);
}

// Another process that runs as long as this object lives.
class OtherProcess {
public:
    OtherProcess() : process_(StartSuspended()) {}
    ~OtherProcess() { EndAndForget(process_); }
    OtherProcess(const OtherProcess &) = delete;
    OtherProcess &operator=(const OtherProcess &) = delete;
    int id() const { return static_cast<int>(process_.dwProcessId); }

private:
    PROCESS_INFORMATION process_;
};
#else
int CurrentProcessId() {
    return static_cast<int>(::getpid());
}

// The id of a process that has ended: it names no process now.
int EndedProcessId() {
    const pid_t child = ::fork();
    EXPECT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    EXPECT_EQ(::waitpid(child, nullptr, 0), child);
    return static_cast<int>(child);
}

// Another process that runs as long as this object lives: the one that started the tests.
class OtherProcess {
public:
    int id() const { return static_cast<int>(::getppid()); }
};
#endif

class AtomicReplaceTest : public testing::Test {
protected:
    zorp::test::TempFolder folder_{"zorp-replace"};
    fs::path ini_ = folder_.path() / "zorp.ini";
};

TEST_F(AtomicReplaceTest, KeepsThePermissionsOfTheOldFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no permission bits; see OnWindowsReadOnlyMarkKeepsTheFile";
#endif
    for (unsigned mode : {0600u, 0640u, 0604u, 0644u, 0400u, 0660u}) {
        SCOPED_TRACE(mode);
        WriteBytes(ini_, "old");
        fs::permissions(ini_, fs::perms(mode));
        ASSERT_FALSE(ReplaceAtomically(ini_.string(), "new"));
        EXPECT_EQ(ReadBytes(ini_), "new");
        EXPECT_EQ(Mode(ini_), mode);
        fs::remove(ini_);
    }
}

TEST_F(AtomicReplaceTest, NewFileGetsTheUsualPermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no umask and no permission bits";
#else
    const mode_t saved = ::umask(022);
    const std::error_code error = ReplaceAtomically(ini_.string(), "new");
    ::umask(saved);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(Mode(ini_), 0644u);
#endif
}

TEST_F(AtomicReplaceTest, KeepsTheOwnerWhereAllowed) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no numeric owner to give away";
#else
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user can give a file to another owner";
    WriteBytes(ini_, "old");
    ASSERT_EQ(::chown(ini_.c_str(), 12345, 23456), 0);
    ASSERT_FALSE(ReplaceAtomically(ini_.string(), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(ini_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
#endif
}

// A settings file kept in a dotfiles folder and linked into place.
TEST_F(AtomicReplaceTest, WritesThroughSymbolicLinksToTheirTarget) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows replace follows no links; making one needs a privilege";
#endif
    struct Case {
        const char *name;
        fs::path link; // as stored in the link at zorp.ini
        fs::path target;
    };
    fs::create_directories(folder_.path() / "dotfiles" / "deep");
    const Case cases[] = {
        {"Absolute", folder_.path() / "dotfiles" / "zorp.ini",
         folder_.path() / "dotfiles" / "zorp.ini"},
        {"Relative", fs::path("dotfiles") / "zorp.ini", folder_.path() / "dotfiles" / "zorp.ini"},
        {"ChainOfTwo", "chain", folder_.path() / "dotfiles" / "deep" / "zorp.ini"},
    };
    fs::create_symlink(fs::path("dotfiles") / "deep" / "zorp.ini", folder_.path() / "chain");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(c.target, "old");
        fs::permissions(c.target, fs::perms(0600));
        fs::create_symlink(c.link, ini_);

        ASSERT_FALSE(ReplaceAtomically(ini_.string(), "new"));
        EXPECT_TRUE(fs::is_symlink(ini_));
        EXPECT_EQ(fs::read_symlink(ini_), c.link);
        EXPECT_EQ(ReadBytes(c.target), "new");
        EXPECT_EQ(Mode(c.target), 0600u);
        fs::remove(ini_);
        fs::remove(c.target);
    }
    EXPECT_EQ(SortedNames(folder_.path() / "dotfiles"), std::vector<std::string>{"deep"});
}

TEST_F(AtomicReplaceTest, LinkToAMissingFileCreatesTheTarget) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows replace follows no links; making one needs a privilege";
#endif
    fs::create_directory(folder_.path() / "dotfiles");
    fs::create_symlink(folder_.path() / "dotfiles" / "zorp.ini", ini_);
    ASSERT_FALSE(ReplaceAtomically(ini_.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(ini_));
    EXPECT_EQ(ReadBytes(folder_.path() / "dotfiles" / "zorp.ini"), "new");
}

// A pipe, a device, a folder or a loop of links is never swapped for a file.
TEST_F(AtomicReplaceTest, RefusesWhatIsNoRegularFile) {
    fs::create_directory(folder_.path() / "sub");
#ifdef _WIN32
    // A device name stands for the device in every folder.
    const char *const names[] = {"sub", "NUL", "CON"};
#else
    ASSERT_EQ(::mkfifo((folder_.path() / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", folder_.path() / "to-pipe");
    fs::create_symlink("loop-b", folder_.path() / "loop-a");
    fs::create_symlink("loop-a", folder_.path() / "loop-b");
    const char *const names[] = {"sub", "pipe", "to-pipe", "loop-a"};
#endif
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const std::vector<std::string> before = SortedNames(folder_.path());
        const std::error_code error = ReplaceAtomically((folder_.path() / name).string(), "new");
        EXPECT_TRUE(error);
        EXPECT_FALSE(error.message().empty());
        EXPECT_EQ(SortedNames(folder_.path()), before);
    }
#ifndef _WIN32
    EXPECT_EQ(fs::symlink_status(folder_.path() / "pipe").type(), fs::file_type::fifo);
#endif
    EXPECT_TRUE(fs::is_directory(folder_.path() / "sub"));
}

// An editor or a virus scanner holding zorp.ini open without leave to delete it.
TEST_F(AtomicReplaceTest, OnWindowsFileHeldOpenIsKeptAndNoTemporaryLeft) {
#ifndef _WIN32
    GTEST_SKIP() << "only Windows keeps an open file from being replaced";
#else
    WriteBytes(ini_, "old");
    HANDLE held = CreateFileW(ini_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::error_code error = ReplaceAtomically(ini_.string(), "new");
    CloseHandle(held);
    EXPECT_TRUE(error);
    EXPECT_FALSE(error.message().empty());
    EXPECT_EQ(ReadBytes(ini_), "old");
    EXPECT_EQ(SortedNames(folder_.path()), std::vector<std::string>{"zorp.ini"});
#endif
}

// The settings folder deleted while the game runs.
TEST_F(AtomicReplaceTest, MakesAFolderThatWasRemovedAgain) {
    const fs::path ini = folder_.path() / "config" / "zorp" / "zorp.ini";
    fs::create_directories(ini.parent_path());
    WriteBytes(ini, "old");
    fs::remove_all(folder_.path() / "config");
    ASSERT_FALSE(ReplaceAtomically(ini.string(), "new"));
    EXPECT_EQ(ReadBytes(ini), "new");
    EXPECT_EQ(SortedNames(ini.parent_path()), std::vector<std::string>{"zorp.ini"});
}

// The names a replace of zorp.ini could have left, and others that only look alike.
TEST_F(AtomicReplaceTest, RemovesOnlyStaleTemporariesOfItsOwnPattern) {
    // The running one first, so that it cannot be given the ended one's id.
    const OtherProcess other;
    const std::string dead = std::to_string(EndedProcessId());
    const std::string alive = std::to_string(other.id());
    const std::string own = std::to_string(CurrentProcessId());

    WriteBytes(ini_, "settings");
    const std::vector<std::string> stale = {
        "zorp.ini." + dead + ".0.tmp", "zorp.ini." + dead + ".17.tmp", "zorp.ini." + own + ".1.tmp",
        "zorp.ini." + alive + ".3.tmp"};
    const std::vector<std::string> kept = {
        "zorp.ini",
        "zorp.ini." + alive + ".0.tmp", // a save of a running game, just begun
        "zorp.ini.bak",
        "zorp.ini." + dead + ".tmp",
        "zorp.ini." + dead + ".0.tmp.keep",
        "zorp.ini.x.0.tmp",
        "zorp.ini.99999999999.0.tmp",
        "other.ini." + dead + ".0.tmp",
        "zorp.ini." + dead + ".5.tmp.d",
    };
    for (const std::string &name : stale)
        WriteBytes(folder_.path() / name, "half a save");
    for (const std::string &name : kept)
        if (name != "zorp.ini")
            WriteBytes(folder_.path() / name, "keep");
    // The running game's save of long ago belongs to no save still going.
    fs::last_write_time(folder_.path() / ("zorp.ini." + alive + ".3.tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    fs::create_directory(folder_.path() / ("zorp.ini." + dead + ".9.tmp"));

    ASSERT_FALSE(zorp::RemoveStaleTemporaries(ini_.string()));
    std::vector<std::string> expected = kept;
    expected.push_back("zorp.ini." + dead + ".9.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedNames(folder_.path()), expected);
    EXPECT_EQ(ReadBytes(ini_), "settings");
}

// A name of the 8-bit code page in the settings folder's path, the euro sign of "\x80" too.
TEST_F(AtomicReplaceTest, AccentedFolderSavesAndLosesItsLeftovers) {
    const std::string folder = zorp::LocalText(folder_.path()) + "/Jos\xE9 \x80";
    const std::string ini = folder + "/zorp.ini";
    ASSERT_FALSE(ReplaceAtomically(ini, "new"));
    WriteBytes(zorp::LocalPath(folder + "/zorp.ini." + std::to_string(EndedProcessId()) + ".0.tmp"),
               "half a save");

    ASSERT_FALSE(zorp::RemoveStaleTemporaries(ini));
    EXPECT_EQ(SortedNames(zorp::LocalPath(folder)), std::vector<std::string>{"zorp.ini"});
    EXPECT_EQ(ReadBytes(zorp::LocalPath(ini)), "new");
}

// A save killed in the middle of writing, as a kill at quit would: its leftover goes at
// the next start, also beside the target of a linked zorp.ini.
TEST_F(AtomicReplaceTest, LeftoverOfAKilledSaveIsRemovedAtTheNextStart) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit to kill a save halfway; the leftover of an "
                    "ended process is removed in RemovesOnlyStaleTemporariesOfItsOwnPattern";
#else
    fs::create_directory(folder_.path() / "dotfiles");
    WriteBytes(folder_.path() / "dotfiles" / "zorp.ini", "old");
    fs::create_symlink(folder_.path() / "dotfiles" / "zorp.ini", ini_);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed by the file-size limit half-way through the write.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit small{5, 5};
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        (void)ReplaceAtomically(ini_.string(), std::string(1000, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(SortedNames(folder_.path() / "dotfiles").size(), 2u);

    ASSERT_FALSE(zorp::RemoveStaleTemporaries(ini_.string()));
    EXPECT_EQ(SortedNames(folder_.path() / "dotfiles"), std::vector<std::string>{"zorp.ini"});
    EXPECT_EQ(ReadBytes(ini_), "old");
#endif
}

} // namespace
