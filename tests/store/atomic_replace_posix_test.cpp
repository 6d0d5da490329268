// The replace's cases that need POSIX calls; the Windows one is listed as skipped.
#include "atomic_replace_test.h"
#include "platform_skip.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using zorp::ReplaceAtomically;
using namespace zorp::test;

TEST_F(AtomicReplaceTest, NewFileGetsTheUsualPermissions) {
    const mode_t saved = ::umask(022);
    const std::error_code error = ReplaceAtomically(ini_.string(), "new");
    ::umask(saved);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(Mode(ini_), 0644u);
}

TEST_F(AtomicReplaceTest, KeepsTheOwnerWhereAllowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user can give a file to another owner";
    WriteBytes(ini_, "old");
    ASSERT_EQ(::chown(ini_.c_str(), 12345, 23456), 0);
    ASSERT_FALSE(ReplaceAtomically(ini_.string(), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(ini_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
}

// A pipe, a device, a folder or a loop of links is never swapped for a file.
TEST_F(AtomicReplaceTest, RefusesWhatIsNoRegularFile) {
    fs::create_directory(folder_.path() / "sub");
    ASSERT_EQ(::mkfifo((folder_.path() / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", folder_.path() / "to-pipe");
    fs::create_symlink("loop-b", folder_.path() / "loop-a");
    fs::create_symlink("loop-a", folder_.path() / "loop-b");
    ExpectRefused({"sub", "pipe", "to-pipe", "loop-a"});
    EXPECT_EQ(fs::symlink_status(folder_.path() / "pipe").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(folder_.path() / "sub"));
}

// A save killed in the middle of writing, as a kill at quit would: its leftover goes at
// the next start, also beside the target of a linked zorp.ini.
TEST_F(AtomicReplaceTest, LeftoverOfAKilledSaveIsRemovedAtTheNextStart) {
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
}

TEST_F(AtomicReplaceTest, OnWindowsFileHeldOpenIsKeptAndNoTemporaryLeft) {
    ZORP_WINDOWS_ONLY("only Windows keeps an open file from being replaced");
}

} // namespace
