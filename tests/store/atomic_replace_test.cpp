/*
 * Runs ReplaceAtomically and RemoveStaleTemporaries on real files in the fixture's folder and then
 * looks at content, permissions, links and the names left behind. Both calls return something that
 * is false on success, hence the ASSERT_FALSE around them. A case that makes no sense on Windows
 * starts with ZORP_POSIX_ONLY, which has to come first because there it skips by returning from
 * the test body.
 */
#include "atomic_replace_test.h"
#include "platform_skip.h"
#include "store/local_path.h"
#include "test_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using zorp::ReplaceAtomically;
using namespace zorp::test;

TEST_F(AtomicReplaceTest, KeepsThePermissionsOfTheOldFile) {
    ZORP_POSIX_ONLY("Windows files have no permission bits; see OnWindowsReadOnlyMarkKeepsTheFile");
    // The usual umask alone would not give these modes: with 022 a file created as 0660 ends up
    // 0640. 0400 also requires that an old file its owner may not write can still be replaced.
    for (unsigned mode : {0600u, 0640u, 0604u, 0644u, 0400u, 0660u}) {
        SCOPED_TRACE(mode);
        WriteBytes(ini_, "old");
        fs::permissions(ini_, fs::perms(mode));
        ASSERT_FALSE(ReplaceAtomically(ini_.string(), "new"));
        EXPECT_EQ(ReadBytes(ini_), "new");
        EXPECT_EQ(Mode(ini_), mode);
        // Each round needs a new file: after the 0400 round an ordinary user could not open the
        // old one for writing.
        fs::remove(ini_);
    }
}

// A settings file kept in a dotfiles folder and linked into place.
TEST_F(AtomicReplaceTest, WritesThroughSymbolicLinksToTheirTarget) {
    ZORP_POSIX_ONLY("the Windows replace follows no links; making one needs a privilege");
    struct Case {
        const char *name;
        // A relative link is resolved from the folder that holds it, not from the working
        // directory.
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
    // The middle link of ChainOfTwo: zorp.ini leads to chain, and chain to dotfiles/deep/zorp.ini.
    fs::create_symlink(fs::path("dotfiles") / "deep" / "zorp.ini", folder_.path() / "chain");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(c.target, "old");
        // 0600 differs from the 0644 a new file gets under umask 022, so the mode check below
        // shows that the target's own permissions were kept.
        fs::permissions(c.target, fs::perms(0600));
        fs::create_symlink(c.link, ini_);

        ASSERT_FALSE(ReplaceAtomically(ini_.string(), "new"));
        EXPECT_TRUE(fs::is_symlink(ini_));
        // The stored text must be unchanged too, so a relative link may not come back as an
        // absolute one.
        EXPECT_EQ(fs::read_symlink(ini_), c.link);
        EXPECT_EQ(ReadBytes(c.target), "new");
        EXPECT_EQ(Mode(c.target), 0600u);
        // Removes the link itself, not what it points to, so the target needs a removal of its
        // own.
        fs::remove(ini_);
        fs::remove(c.target);
    }
    // With both zorp.ini targets removed, a temporary left beside them in dotfiles would show up
    // here.
    EXPECT_EQ(SortedNames(folder_.path() / "dotfiles"), std::vector<std::string>{"deep"});
}

TEST_F(AtomicReplaceTest, LinkToAMissingFileCreatesTheTarget) {
    ZORP_POSIX_ONLY("the Windows replace follows no links; making one needs a privilege");
    fs::create_directory(folder_.path() / "dotfiles");
    // The link dangles at this point: its folder exists, but the file does not.
    fs::create_symlink(folder_.path() / "dotfiles" / "zorp.ini", ini_);
    ASSERT_FALSE(ReplaceAtomically(ini_.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(ini_));
    EXPECT_EQ(ReadBytes(folder_.path() / "dotfiles" / "zorp.ini"), "new");
}

// The settings folder deleted while the game runs.
TEST_F(AtomicReplaceTest, MakesAFolderThatWasRemovedAgain) {
    // Two levels, config and zorp, vanish below, so making only the last folder again would not be
    // enough.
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
    // What must go: an ended process's files with any counter, one under this test's own id
    // although it is running, and a running process's file once it is old.
    const std::vector<std::string> stale = {
        "zorp.ini." + dead + ".0.tmp", "zorp.ini." + dead + ".17.tmp", "zorp.ini." + own + ".1.tmp",
        "zorp.ini." + alive + ".3.tmp"};
    // What must stay: a running process's recent file, and names that miss the pattern by a
    // missing counter, a further suffix, another base name or an id that is no number. 99999999999
    // is all digits but does not fit in 32 bits.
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
    // zorp.ini is passed over because it already holds "settings", which the last check expects to
    // find.
    for (const std::string &name : kept)
        if (name != "zorp.ini")
            WriteBytes(folder_.path() / name, "keep");
    // The running game's save of long ago belongs to no save still going.
    fs::last_write_time(folder_.path() / ("zorp.ini." + alive + ".3.tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    // The name fits the pattern and the process has ended, but this is a folder, so it has to
    // stay.
    fs::create_directory(folder_.path() / ("zorp.ini." + dead + ".9.tmp"));

    ASSERT_FALSE(zorp::RemoveStaleTemporaries(ini_.string()));
    std::vector<std::string> expected = kept;
    expected.push_back("zorp.ini." + dead + ".9.tmp");
    // `kept` is in no particular order while SortedNames is sorted. Comparing the whole lists
    // catches both a leftover that stayed and a file wrongly removed.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedNames(folder_.path()), expected);
    EXPECT_EQ(ReadBytes(ini_), "settings");
}

// A name of the 8-bit code page in the settings folder's path, the euro sign of "\x80" too.
TEST_F(AtomicReplaceTest, AccentedFolderSavesAndLosesItsLeftovers) {
    // Nothing creates this folder beforehand, so the replace has to make it from the 8-bit text.
    // LocalPath must then lead to the same folder, or the leftover would not land beside zorp.ini.
    const std::string folder = zorp::LocalText(folder_.path()) + "/Jos\xE9 \x80";
    const std::string ini = folder + "/zorp.ini";
    ASSERT_FALSE(ReplaceAtomically(ini, "new"));
    WriteBytes(zorp::LocalPath(folder + "/zorp.ini." + std::to_string(EndedProcessId()) + ".0.tmp"),
               "half a save");

    ASSERT_FALSE(zorp::RemoveStaleTemporaries(ini));
    EXPECT_EQ(SortedNames(zorp::LocalPath(folder)), std::vector<std::string>{"zorp.ini"});
    EXPECT_EQ(ReadBytes(zorp::LocalPath(ini)), "new");
}

} // namespace
