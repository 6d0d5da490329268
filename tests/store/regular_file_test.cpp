/*
 * Checks reading a whole file under a size bound and reading just its start. The fixture writes
 * picture.gif into a temporary folder, and the tests compare the bytes and the error that come
 * back. On a refusal the caller's string must keep what it held.
 */
#include "store/regular_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class RegularFileTest : public testing::Test {
protected:
    std::string Write(const std::string &bytes) {
        zorp::test::WriteBytes(path_, bytes);
        return path_.string();
    }

    // Declared before path_, whose initial value is built from it.
    zorp::test::TempFolder folder_{"zorp-regular"};
    fs::path path_ = folder_.path() / "picture.gif";
};

TEST_F(RegularFileTest, WholeFileUpToItsBound) {
    for (const std::string &bytes : {std::string(), std::string("GIF89a"), std::string(100, 'x'),
                                     std::string("a\0b\r\n", 5)}) {
        SCOPED_TRACE(bytes.size());
        // Old content shows that an empty file empties the string too.
        std::string read = "old";
        EXPECT_FALSE(zorp::ReadRegularFile(Write(bytes), 100, read));
        EXPECT_EQ(read, bytes);
    }
}

TEST_F(RegularFileTest, FileOverItsBoundIsTooLargeAndLeavesTheBytes) {
    std::string read = "old";
    // One byte over the bound; the 100 bytes of the test above still pass.
    EXPECT_EQ(zorp::ReadRegularFile(Write(std::string(101, 'x')), 100, read),
              std::errc::file_too_large);
    EXPECT_EQ(read, "old");
}

TEST_F(RegularFileTest, MissingFileGivesTheSystemsReason) {
    std::string read = "old";
    EXPECT_EQ(zorp::ReadRegularFile((folder_.path() / "gone.gif").string(), 100, read),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(read, "old");
}

// 4 GiB, sparse: reading only the start of it takes no time and no memory.
TEST_F(RegularFileTest, StartOfAHugeFileReadsOnlyTheStart) {
    Write("GIF89a");
    // Growing the file fills it with zero bytes, so its first 10 are the six written and four
    // zeros.
    fs::resize_file(path_, std::uintmax_t(4) << 30);
    const auto start = std::chrono::steady_clock::now();
    std::string read;
    EXPECT_FALSE(zorp::ReadFileStart(path_.string(), 10, read));
    EXPECT_EQ(read, std::string("GIF89a\0\0\0\0", 10));
    EXPECT_EQ(zorp::ReadRegularFile(path_.string(), 1 << 20, read), std::errc::file_too_large);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

} // namespace
