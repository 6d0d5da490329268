// The replace's cases that need Windows calls; the POSIX ones are listed as skipped.
#include "atomic_replace_test.h"
#include "platform_skip.h"
#include "store/windows_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using zorp::ReplaceAtomically;
using namespace zorp::test;

TEST_F(AtomicReplaceTest, NewFileGetsTheUsualPermissions) {
    ZORP_POSIX_ONLY("Windows has no umask and no permission bits");
}

TEST_F(AtomicReplaceTest, KeepsTheOwnerWhereAllowed) {
    ZORP_POSIX_ONLY("Windows files have no numeric owner to give away");
}

// A pipe, a device, a folder or a loop of links is never swapped for a file.
TEST_F(AtomicReplaceTest, RefusesWhatIsNoRegularFile) {
    fs::create_directory(folder_.path() / "sub");
    // A device name stands for the device in every folder.
    ExpectRefused({"sub", "NUL", "CON"});
    EXPECT_TRUE(fs::is_directory(folder_.path() / "sub"));
}

// An editor or a virus scanner holding zorp.ini open without leave to delete it.
TEST_F(AtomicReplaceTest, OnWindowsFileHeldOpenIsKeptAndNoTemporaryLeft) {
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
}

TEST_F(AtomicReplaceTest, LeftoverOfAKilledSaveIsRemovedAtTheNextStart) {
    ZORP_POSIX_ONLY("Windows has no file-size limit to kill a save halfway; the leftover of an "
                    "ended process is removed in RemovesOnlyStaleTemporariesOfItsOwnPattern");
}

} // namespace
