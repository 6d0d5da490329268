#include "store/atomic_replace.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using zorp::ReplaceAtomically;
using zorp::test::WriteBytes;

std::string ReadBytes(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

unsigned Mode(const fs::path &path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::vector<std::string> SortedNames(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicReplaceTest : public testing::Test {
protected:
    zorp::test::TempFolder folder_{"zorp-replace"};
    fs::path ini_ = folder_.path() / "zorp.ini";
};

TEST_F(AtomicReplaceTest, KeepsThePermissionsOfTheOldFile) {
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

// A settings file kept in a dotfiles folder and linked into place.
TEST_F(AtomicReplaceTest, WritesThroughSymbolicLinksToTheirTarget) {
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
    fs::create_directory(folder_.path() / "dotfiles");
    fs::create_symlink(folder_.path() / "dotfiles" / "zorp.ini", ini_);
    ASSERT_FALSE(ReplaceAtomically(ini_.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(ini_));
    EXPECT_EQ(ReadBytes(folder_.path() / "dotfiles" / "zorp.ini"), "new");
}

// A pipe, a folder or a loop of links is never swapped for a file.
TEST_F(AtomicReplaceTest, RefusesWhatIsNoRegularFile) {
    fs::create_directory(folder_.path() / "sub");
    ASSERT_EQ(::mkfifo((folder_.path() / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", folder_.path() / "to-pipe");
    fs::create_symlink("loop-b", folder_.path() / "loop-a");
    fs::create_symlink("loop-a", folder_.path() / "loop-b");
    for (const char *name : {"sub", "pipe", "to-pipe", "loop-a"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> before = SortedNames(folder_.path());
        const std::error_code error = ReplaceAtomically((folder_.path() / name).string(), "new");
        EXPECT_TRUE(error);
        EXPECT_FALSE(error.message().empty());
        EXPECT_EQ(SortedNames(folder_.path()), before);
    }
    EXPECT_EQ(fs::symlink_status(folder_.path() / "pipe").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(folder_.path() / "sub"));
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
    // A process that has ended: its id names no process now.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());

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

} // namespace
