#include "store/windows_directory.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using zorp::FindWinDir;
using zorp::UserConfigFolder;

using zorp::test::TempFolder;
using zorp::test::WriteBytes;

// The folder the boot file names; nothing when it names none or cannot be read.
std::optional<std::string> WinDirFromBootFile(const std::string &bootFilePath) {
    std::string winDir;
    if (zorp::WinDirFromBootFile(bootFilePath, winDir))
        return std::nullopt;
    return winDir;
}

// Sets or clears an environment variable for one test and puts the old value back.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char *name, std::optional<std::string> value) : name_(name) {
        if (const char *old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    ~EnvironmentOverride() { Set(old_); }
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    void Set(const std::optional<std::string> &value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }

    const char *name_;
    std::optional<std::string> old_;
};

struct BootFileCase {
    const char *name;
    std::string content;
    std::optional<std::string> winDir;
};

void PrintTo(const BootFileCase &c, std::ostream *out) {
    *out << c.name;
}

class WinDirFromBootFileTest : public testing::TestWithParam<BootFileCase> {};

TEST_P(WinDirFromBootFileTest, FindsTheFolderOfTheWinDirLine) {
    TempFolder folder;
    const fs::path boot = folder.path() / "msdos.sys";
    WriteBytes(boot, GetParam().content);
    EXPECT_EQ(WinDirFromBootFile(boot.string()), GetParam().winDir);
}

const std::string kBootStart = "[Paths]\r\nWinBootDir=C:\\WINDOWS\r\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, WinDirFromBootFileTest,
    testing::Values(
        BootFileCase{"BackslashAppended", kBootStart + "WinDir=C:\\WINDOWS\r\nHostWinBootDrv=C\r\n",
                     "C:\\WINDOWS\\"},
        BootFileCase{"TrailingBackslashKept", "WinDir=C:\\WINDOWS\\\r\n", "C:\\WINDOWS\\"},
        BootFileCase{"UpperCaseKey", "WINDIR=D:\\Win95\r\n", "D:\\Win95\\"},
        BootFileCase{"MixedCaseKey", "wInDiR=c:\\windows\r\n", "c:\\windows\\"},
        BootFileCase{"LfOnly", "[Paths]\nWinDir=C:\\WINDOWS\nX=1\n", "C:\\WINDOWS\\"},
        BootFileCase{"NoFinalNewline", kBootStart + "WinDir=C:\\WINDOWS", "C:\\WINDOWS\\"},
        BootFileCase{"BlanksInValueKept", "WinDir= C:\\My Windows \r\n", " C:\\My Windows \\"},
        BootFileCase{"EmptyValue", "WinDir=\r\n", "\\"},
        BootFileCase{"FirstLineWins", "WinDir=C:\\ONE\r\nWinDir=C:\\TWO\r\n", "C:\\ONE\\"},
        BootFileCase{"CrBeforeCrLfIsTwoLineEnds", "WinDir=C:\\W\r\r\n", "C:\\W\\"},
        BootFileCase{"CrAtEndOfFileIsLineEnd", "WinDir=C:\\W\r", "C:\\W\\"},
        BootFileCase{"CrOnly", "[Paths]\rWinBootDir=C:\\WINDOWS\rWinDir=C:\\WIN\rX=1\r",
                     "C:\\WIN\\"},
        BootFileCase{"OverlongLineCut", "WinDir=" + std::string(10000, 'w') + "\r\n",
                     std::string(8192 - 7, 'w') + "\\"},
        BootFileCase{"AfterNulBytes", std::string("\0\0\xff\n", 4) + "WinDir=C:\\W\n", "C:\\W\\"},
        BootFileCase{"NoWinDirLine", kBootStart + "HostWinBootDrv=C\r\n", std::nullopt},
        BootFileCase{"BlankBeforeKey", " WinDir=C:\\WINDOWS\r\n", std::nullopt},
        BootFileCase{"BlankBeforeEquals", "WinDir =C:\\WINDOWS\r\n", std::nullopt},
        BootFileCase{"ShortLine", "windir\r\n", std::nullopt},
        BootFileCase{"EmptyFile", "", std::nullopt},
        BootFileCase{"HugeLineWithoutKey", std::string(4 << 20, 'x'), std::nullopt}),
    [](const testing::TestParamInfo<BootFileCase> &info) { return info.param.name; });

TEST(WinDirFromBootFile, NoBootFileGivesNothing) {
    TempFolder folder;
    EXPECT_EQ(WinDirFromBootFile((folder.path() / "msdos.sys").string()), std::nullopt);
}

TEST(WinDirFromBootFile, FolderAsBootFileGivesNothing) {
    TempFolder folder;
    EXPECT_EQ(WinDirFromBootFile(folder.path().string()), std::nullopt);
}

struct ConfigCase {
    const char *name;
    std::optional<std::string> xdg; // relative to the test folder unless empty
    std::string expected;           // relative to the test folder
};

void PrintTo(const ConfigCase &c, std::ostream *out) {
    *out << c.name;
}

class UserConfigFolderTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(UserConfigFolderTest, IsZorpInTheConfigurationFolderAndExists) {
    TempFolder folder;
    const std::string base = folder.path().string() + "/";
    std::optional<std::string> xdg = GetParam().xdg;
    if (xdg && !xdg->empty())
        xdg = base + *xdg;
    EnvironmentOverride home("HOME", base + "home");
    EnvironmentOverride config("XDG_CONFIG_HOME", xdg);

    const std::string result = UserConfigFolder();
    EXPECT_EQ(result, base + GetParam().expected);
    EXPECT_TRUE(fs::is_directory(result)) << result;
}

INSTANTIATE_TEST_SUITE_P(
    Environment, UserConfigFolderTest,
    testing::Values(ConfigCase{"XdgSet", "xdg", "xdg/zorp/"},
                    ConfigCase{"XdgWithTrailingSlash", "xdg/", "xdg/zorp/"},
                    ConfigCase{"XdgNested", "a/b/c", "a/b/c/zorp/"},
                    ConfigCase{"XdgUnsetUsesHome", std::nullopt, "home/.config/zorp/"},
                    ConfigCase{"XdgEmptyUsesHome", "", "home/.config/zorp/"}),
    [](const testing::TestParamInfo<ConfigCase> &info) { return info.param.name; });

// A relative value would give each working folder settings of its own.
TEST(UserConfigFolder, RelativeXdgConfigHomeIsIgnored) {
    TempFolder folder;
    const std::string base = folder.path().string() + "/";
    EnvironmentOverride home("HOME", base + "home");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    for (const char *relative : {"config", "./config", "config/"}) {
        SCOPED_TRACE(relative);
        EnvironmentOverride config("XDG_CONFIG_HOME", std::string(relative));
        EXPECT_EQ(UserConfigFolder(), base + "home/.config/zorp/");
    }
    fs::current_path(previous);
    EXPECT_FALSE(fs::exists(folder.path() / "config"));
}

TEST(UserConfigFolder, ExistingFolderKeepsItsFiles) {
    TempFolder folder;
    EnvironmentOverride config("XDG_CONFIG_HOME", folder.path().string());
    fs::create_directories(folder.path() / "zorp");
    WriteBytes(folder.path() / "zorp" / "zorp.ini", "[Zorp!]\r\n");

    EXPECT_EQ(UserConfigFolder(), (folder.path() / "zorp").string() + "/");
    EXPECT_EQ(fs::file_size(folder.path() / "zorp" / "zorp.ini"), 9u);
}

// Here "c:\msdos.sys" would be a file of that odd name in the current folder; it must not count.
TEST(FindWinDir, IgnoresBootFileNameInCurrentFolder) {
    TempFolder folder;
    EnvironmentOverride config("XDG_CONFIG_HOME", (folder.path() / "config").string());
    WriteBytes(folder.path() / "c:\\msdos.sys", "WinDir=C:\\WINDOWS\r\n");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());

    const std::string winDir = FindWinDir();
    fs::current_path(previous);

    EXPECT_EQ(winDir, (folder.path() / "config" / "zorp").string() + "/");
    EXPECT_TRUE(fs::is_directory(winDir));
}

} // namespace
