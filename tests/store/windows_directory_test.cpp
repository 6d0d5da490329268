/*
 * Checks how the folder for the settings is found: from the WinDir line of a boot file, or else
 * from the user's configuration folder. Each test builds its files in a TempFolder and points the
 * environment there through EnvironmentOverride, which restores the old values at the end of its
 * scope. The boot file's lines and the configuration variables are covered by tables of cases, one
 * test for each entry. Some tests also change the working folder, which belongs to the whole
 * process, and put it back before their last checks.
 */
#include "store/windows_directory.h"

#include "platform_skip.h"
#include "store/settings_file.h"
#include "temp_folder.h"
#include "test_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

using zorp::AppendBanner;
using zorp::FindWinDir;
using zorp::SettingsPath;
using zorp::UserConfigFolder;

using zorp::test::TempFolder;
using zorp::test::WriteBytes;

// The folder the boot file names; nothing when it names none or cannot be read.
std::optional<std::string> WinDirFromBootFile(const std::string &bootFilePath) {
    std::string winDir;
    // The call's result counts as true on failure, which becomes nothing here, so that a missing
    // folder differs from an empty string.
    if (zorp::WinDirFromBootFile(bootFilePath, winDir))
        return std::nullopt;
    return winDir;
}

// Sets or clears an environment variable for one test and puts the old value back.
class EnvironmentOverride {
public:
    // Only the pointer to the name is kept, so the name must outlive this object; the tests pass
    // literals or a constant.
    EnvironmentOverride(const char *name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before Set runs, since changing the environment may invalidate
        // the pointer that getenv returned.
        if (const char *old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    // If the variable was not set before, old_ is empty and this removes it again.
    ~EnvironmentOverride() { Set(old_); }
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    void Set(const std::optional<std::string> &value) { zorp::test::SetEnvironment(name_, value); }

    const char *name_;
    std::optional<std::string> old_;
};

// The name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores. A winDir of nothing means that no folder may be found.
struct BootFileCase {
    const char *name;
    std::string content;
    std::optional<std::string> winDir;
};

// gtest calls this to show the parameter; the content of some cases is far too long to print.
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

// Holds a WinBootDir line, whose key resembles WinDir but must not be taken for it.
const std::string kBootStart = "[Paths]\r\nWinBootDir=C:\\WINDOWS\r\n";

// Found folders end in exactly one backslash, so an empty value gives a lone one. In
// OverlongLineCut the line is cut at 8192 characters: "WinDir=" takes 7 of them, which leaves 8185
// letters before the backslash is added. AfterNulBytes passes the length 4 because the string
// would otherwise end at its first zero byte. The key may be in any letter case but must start the
// line and touch the equals sign.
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

// On Linux a folder can be opened for reading and only the read itself fails, so a successful open
// does not prove that there is a boot file.
TEST(WinDirFromBootFile, FolderAsBootFileGivesNothing) {
    TempFolder folder;
    EXPECT_EQ(WinDirFromBootFile(folder.path().string()), std::nullopt);
}

// In xdg, nothing means that the variable is unset and an empty string that it is set but empty;
// both must lead to the folder under HOME.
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
    ZORP_POSIX_ONLY(
        "Windows takes the folder from APPDATA; see UserConfigFolder.OnWindowsIsInAppData");
    TempFolder folder;
    const std::string base = folder.path().string() + "/";
    std::optional<std::string> xdg = GetParam().xdg;
    // An empty value is passed on as it is. With the base put in front it would become a valid
    // folder, and the empty case would go untested.
    if (xdg && !xdg->empty())
        xdg = base + *xdg;
    // HOME is redirected in every case, so a fallback lands in the test folder and not in the
    // user's own.
    EnvironmentOverride home("HOME", base + "home");
    EnvironmentOverride config("XDG_CONFIG_HOME", xdg);

    const std::string result = UserConfigFolder();
    EXPECT_EQ(result, base + GetParam().expected);
    // The test has not created this folder, so its presence shows that the call did.
    EXPECT_TRUE(fs::is_directory(result)) << result;
}

// "xdg" and "xdg/" give the same result, so a slash is added only where it is missing. The nested
// case also needs the parents a and b to be created.
INSTANTIATE_TEST_SUITE_P(
    Environment, UserConfigFolderTest,
    testing::Values(ConfigCase{"XdgSet", "xdg", "xdg/zorp/"},
                    ConfigCase{"XdgWithTrailingSlash", "xdg/", "xdg/zorp/"},
                    ConfigCase{"XdgNested", "a/b/c", "a/b/c/zorp/"},
                    ConfigCase{"XdgUnsetUsesHome", std::nullopt, "home/.config/zorp/"},
                    ConfigCase{"XdgEmptyUsesHome", "", "home/.config/zorp/"}),
    [](const testing::TestParamInfo<ConfigCase> &info) { return info.param.name; });

constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

TEST(UserConfigFolder, OnWindowsIsInAppData) {
    ZORP_WINDOWS_ONLY("only Windows has APPDATA");
    TempFolder folder;
    EnvironmentOverride appData("APPDATA", folder.path().string());
    const std::string result = UserConfigFolder();
    EXPECT_EQ(result, (folder.path() / "zorp").string() + "\\");
    EXPECT_TRUE(fs::is_directory(result)) << result;

    // A second override of the same variable is fine: objects are destroyed in reverse order, so
    // this one puts back the first one's value and the first then restores the original. The value
    // ends in a backslash, which must not be doubled.
    EnvironmentOverride nested("APPDATA", (folder.path() / "a" / "b").string() + "\\");
    EXPECT_EQ(UserConfigFolder(), (folder.path() / "a" / "b" / "zorp").string() + "\\");
    EXPECT_TRUE(fs::is_directory(folder.path() / "a" / "b" / "zorp"));
}

// The folder comes back in the 8-bit encoding that opens the settings file.
TEST(UserConfigFolder, OnWindowsAccentedAppDataHoldsTheSettings) {
    ZORP_WINDOWS_ONLY("only Windows has APPDATA");
    TempFolder folder;
    // \xE9 is a single byte above 127, so the path survives only if it comes back in the same
    // 8-bit encoding.
    const std::string appData = folder.path().string() + "\\Jos\xE9";
    EnvironmentOverride appDataOverride("APPDATA", appData);
    const std::string result = UserConfigFolder();
    EXPECT_EQ(result, appData + "\\zorp\\");

    const std::string iniPath = SettingsPath(result);
    // A true result means failure here, and without the file there would be nothing to read below.
    ASSERT_FALSE(AppendBanner(iniPath));
    std::ifstream file(iniPath, std::ios::binary);
    std::string line;
    EXPECT_TRUE(std::getline(file, line));
    // The file is opened in binary and getline removes only the line feed, so the carriage return
    // left over shows that the line ends in both.
    EXPECT_EQ(line, "; Zorp! v1.0\r");
}

// Without APPDATA, or with a relative one, there is no folder; none in the working folder.
TEST(UserConfigFolder, OnWindowsWithoutAppDataIsNone) {
    ZORP_WINDOWS_ONLY("only Windows has APPDATA");
    TempFolder folder;
    const fs::path previous = fs::current_path();
    // A folder wrongly made from a relative value would appear in this empty one, where the last
    // check finds it.
    fs::current_path(folder.path());
    for (const std::optional<std::string> &appData :
         {std::optional<std::string>(), std::optional<std::string>("config")}) {
        SCOPED_TRACE(appData.value_or("unset"));
        EnvironmentOverride override("APPDATA", appData);
        EXPECT_EQ(UserConfigFolder(), "");
    }
    // Changed back before the TempFolder is destroyed, because Windows does not remove a folder
    // that is some process's working folder.
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// A relative value would give each working folder settings of its own.
TEST(UserConfigFolder, RelativeXdgConfigHomeIsIgnored) {
    ZORP_POSIX_ONLY("Windows keeps the settings under APPDATA");
    TempFolder folder;
    const std::string base = folder.path().string() + "/";
    EnvironmentOverride home("HOME", base + "home");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    // Three spellings of the same relative folder; none of them may be used or created, so the
    // result stays under HOME.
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
    // kConfigVariable is the variable that the current system uses, so this test runs on both
    // without a skip.
    EnvironmentOverride config(zorp::test::kConfigVariable, folder.path().string());
    fs::create_directories(folder.path() / "zorp");
    WriteBytes(folder.path() / "zorp" / "zorp.ini", "[Zorp!]\r\n");

    EXPECT_EQ(UserConfigFolder(), (folder.path() / "zorp").string() + kSeparator);
    // "[Zorp!]" is 7 bytes and the line end 2. Any other size would mean that the call had
    // rewritten the file.
    EXPECT_EQ(fs::file_size(folder.path() / "zorp" / "zorp.ini"), 9u);
}

// Here "c:\msdos.sys" would be a file of that odd name in the current folder; it must not count.
TEST(FindWinDir, IgnoresBootFileNameInCurrentFolder) {
    ZORP_POSIX_ONLY(
        "on Windows the name is the boot file itself; see FindWinDir.OnWindowsReadsDriveC");
    TempFolder folder;
    EnvironmentOverride config("XDG_CONFIG_HOME", (folder.path() / "config").string());
    // Colon and backslash are ordinary characters in a POSIX file name, so this makes one file
    // inside the test folder.
    WriteBytes(folder.path() / "c:\\msdos.sys", "WinDir=C:\\WINDOWS\r\n");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());

    const std::string winDir = FindWinDir();
    fs::current_path(previous);

    EXPECT_EQ(winDir, (folder.path() / "config" / "zorp").string() + "/");
    EXPECT_TRUE(fs::is_directory(winDir));
}

// Under Wine drive C: belongs to the test run's own prefix, so the boot file can be made there.
TEST(FindWinDir, OnWindowsReadsDriveC) {
    ZORP_WINDOWS_ONLY("only Windows has the boot file's drive");
    const fs::path boot = "c:\\msdos.sys";
    if (fs::exists(boot))
        GTEST_SKIP() << "a real boot file is there; not this test's to change";
    TempFolder folder;
    EnvironmentOverride appData("APPDATA", folder.path().string());
    // With no boot file on the drive, the search falls back to the user's configuration folder.
    EXPECT_EQ(FindWinDir(), (folder.path() / "zorp").string() + "\\") << "without the boot file";

    {
        // The inner block closes the file, and so writes it out, before FindWinDir reads it.
        std::ofstream file(boot, std::ios::binary);
        if (!file)
            GTEST_SKIP() << "drive C: cannot be written here";
        file << "[Paths]\r\nWinDir=" << (folder.path() / "win").string() << "\r\n";
    }
    const std::string winDir = FindWinDir();
    // Removed straight after the search, as a boot file left behind would make the next run skip
    // this test.
    fs::remove(boot);
    // The folder "win" was never created: the boot file's word is taken without a look at the
    // disk.
    EXPECT_EQ(winDir, (folder.path() / "win").string() + "\\");
}

} // namespace
