// The settings file's cases that need POSIX calls.
#include "settings_file_test.h"
#include "store/settings_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using zorp::WriteSettings;
using zorp::test::WriteBytes;

// A file-size limit makes the write stop halfway, as a full disk would.
TEST(WriteSettings, InterruptedWriteLeavesOldFileByteIdentical) {
    TempFolder folder;
    const std::string old = kWorkedExampleBytes + kBanner;
    WriteBytes(folder.iniPath(), old);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 20;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::error_code error = WriteSettings(folder.iniPath(), WorkedExample());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(error);
    EXPECT_FALSE(error.message().empty());
    EXPECT_EQ(ReadBytes(folder.iniPath()), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"zorp.ini"});
}

} // namespace
