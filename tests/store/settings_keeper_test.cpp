// The keeper's rules: which file found at start-up it writes over, and its writes from more
// than one thread. Start-up's findings are handed to it as error codes, so the rules hold
// the same for root, whom no permission bit stops.
#include "settings_file_test.h"
#include "store/settings_keeper.h"
#include "store/store_error.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using zorp::Settings;
using zorp::SettingsKeeper;
using zorp::StoreError;
using zorp::test::WriteBytes;

const std::string kUsersFile = "; the user's own\r\nPlayer1=Kept\r\n";

std::error_code Errc(std::errc value) {
    return std::make_error_code(value);
}

// What start-up found of a file there, and whether a write then replaces it.
struct FoundCase {
    const char *name;
    std::error_code banner;
    std::error_code read;
    std::error_code written; // what the write gives
    bool unread;             // whether the read's reason is kept to be told
    bool refused;            // whether the banner's reason is kept to be told
};

void PrintTo(const FoundCase &c, std::ostream *out) {
    *out << c.name;
}

class FoundAtStartupTest : public testing::TestWithParam<FoundCase> {};

TEST_P(FoundAtStartupTest, WritesOverOnlyAFileThatIsNotTheUsersToKeep) {
    const FoundCase &c = GetParam();
    TempFolder folder;
    WriteBytes(folder.iniPath(), kUsersFile);
    SettingsKeeper keeper;
    keeper.FoundAtStartup(folder.winDir(), c.banner, c.read);
    keeper.Keep(WorkedExample());

    EXPECT_EQ(keeper.Write(), c.written);
    EXPECT_EQ(ReadBytes(folder.iniPath()), c.written ? kUsersFile : kWorkedExampleBytes);
    EXPECT_EQ(keeper.UnreadAtStartup(), c.unread ? c.read : std::error_code());
    EXPECT_EQ(keeper.RefusedAtStartup(), c.refused ? c.banner : std::error_code());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"zorp.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Findings, FoundAtStartupTest,
    testing::Values(
        FoundCase{"Fine", {}, {}, {}, false, false},
        // Nothing there to be the user's: the write makes the file.
        FoundCase{"NoFile", {}, Errc(std::errc::no_such_file_or_directory), {}, false, false},
        FoundCase{"NoFolder", {}, Errc(std::errc::not_a_directory), {}, false, false},
        FoundCase{"UnreadForPermission",
                  {},
                  Errc(std::errc::permission_denied),
                  StoreError::SettingsUnreadAtStartup,
                  true,
                  false},
        FoundCase{"UnreadForAnIoError",
                  {},
                  Errc(std::errc::io_error),
                  StoreError::SettingsUnreadAtStartup,
                  true,
                  false},
        FoundCase{"NotARegularFile",
                  {},
                  StoreError::NotRegularFile,
                  StoreError::SettingsUnreadAtStartup,
                  true,
                  false},
        FoundCase{"BannerRefusedForPermission",
                  Errc(std::errc::permission_denied),
                  {},
                  StoreError::SettingsUnwritable,
                  false,
                  true},
        FoundCase{"BannerRefusedByTheOwner",
                  Errc(std::errc::operation_not_permitted),
                  {},
                  StoreError::SettingsUnwritable,
                  false,
                  true},
        FoundCase{"BannerRefusedOnAReadOnlyMount",
                  Errc(std::errc::read_only_file_system),
                  {},
                  StoreError::SettingsUnwritable,
                  false,
                  true},
        // Chance, not a refusal: the file is written as usual.
        FoundCase{
            "BannerFailedOnAFullDisk", Errc(std::errc::no_space_on_device), {}, {}, false, false},
        FoundCase{"BannerFailedOnAnIoError", Errc(std::errc::io_error), {}, {}, false, false},
        // A file neither read nor appended to is told as unread, its read's reason kept.
        FoundCase{"UnreadAndRefused", Errc(std::errc::permission_denied),
                  Errc(std::errc::permission_denied), StoreError::SettingsUnreadAtStartup, true,
                  false},
        // A refused banner where no file was found leaves no file of the user's to keep.
        FoundCase{"RefusedWhereNoFileWasFound",
                  Errc(std::errc::permission_denied),
                  Errc(std::errc::no_such_file_or_directory),
                  {},
                  false,
                  false}),
    [](const testing::TestParamInfo<FoundCase> &info) { return info.param.name; });

// Start-up's own steps on real files: what it finds decides the write at the end.
struct ReadCase {
    const char *name;
    bool fileThere;
    bool folderInTheWay; // a folder where zorp.ini should be
    std::error_code written;
};

void PrintTo(const ReadCase &c, std::ostream *out) {
    *out << c.name;
}

class ReadAtStartupTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadAtStartupTest, ReadsAppendsAndDecidesTheWrite) {
    const ReadCase &c = GetParam();
    TempFolder folder;
    if (c.fileThere) {
        WriteBytes(folder.iniPath(), kUsersFile);
    }
    if (c.folderInTheWay) {
        std::filesystem::create_directory(folder.iniPath());
    }
    SettingsKeeper keeper;
    Settings settings;
    settings.player2 = "Before";
    keeper.ReadAtStartup(folder.winDir(), settings);
    EXPECT_EQ(settings.player1, c.fileThere ? "Kept" : "");
    EXPECT_EQ(settings.player2, "Before");
    if (!c.folderInTheWay) {
        EXPECT_EQ(ReadBytes(folder.iniPath()), (c.fileThere ? kUsersFile : "") + kBanner);
    }

    keeper.Keep(WorkedExample());
    EXPECT_EQ(keeper.Write(), c.written);
    if (c.folderInTheWay) {
        EXPECT_TRUE(std::filesystem::is_directory(folder.iniPath()));
    } else {
        EXPECT_EQ(ReadBytes(folder.iniPath()), kWorkedExampleBytes);
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"zorp.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadAtStartupTest,
    testing::Values(ReadCase{"FileThere", true, false, {}}, ReadCase{"NoFile", false, false, {}},
                    ReadCase{"FolderInTheWay", false, true, StoreError::SettingsUnreadAtStartup}),
    [](const testing::TestParamInfo<ReadCase> &info) { return info.param.name; });

// Restores the working folder it found.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path &folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(before_); }
    InFolder(const InFolder &) = delete;
    InFolder &operator=(const InFolder &) = delete;

private:
    std::filesystem::path before_;
};

// Without a settings folder nothing is written, not even into the working folder; a keeper
// that start-up never told of one is the same.
TEST(SettingsKeeper, WithoutASettingsFolderWritesNothing) {
    TempFolder folder;
    const InFolder in(folder.path());
    SettingsKeeper untold;
    SettingsKeeper noFolder;
    noFolder.FoundAtStartup("", {}, {});
    for (SettingsKeeper *keeper : {&untold, &noFolder}) {
        keeper->Keep(WorkedExample());
        EXPECT_FALSE(keeper->Write());
        int reports = 0;
        keeper->WriteOnce([&](const std::error_code &error) {
            EXPECT_FALSE(error);
            ++reports;
        });
        EXPECT_EQ(reports, 1);
    }
    EXPECT_TRUE(folder.names().empty());
}

// Two threads keeping and writing their own settings: every write succeeds and the file
// always holds one of them whole, with no temporary left beside it.
TEST(SettingsKeeper, WritesFromTwoThreadsBothComplete) {
    TempFolder folder;
    SettingsKeeper keeper;
    keeper.FoundAtStartup(folder.winDir(), {}, {});
    Settings other = WorkedExample();
    other.player1 = "Carla";
    other.backColorR = 200;
    std::atomic<int> failures = 0;
    auto writer = [&](const Settings &settings) {
        for (int i = 0; i < 50; ++i) {
            keeper.Keep(settings);
            if (keeper.Write()) {
                ++failures;
            }
        }
    };
    std::thread first(writer, WorkedExample());
    std::thread second(writer, other);
    first.join();
    second.join();

    EXPECT_EQ(failures, 0);
    Settings read;
    ASSERT_FALSE(zorp::ReadSettings(folder.iniPath(), read));
    EXPECT_TRUE(read == WorkedExample() || read == other) << read.player1;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"zorp.ini"});
}

// The controls change while a save writes from another thread: each write holds one kept
// copy whole, never half of one and half of the next.
TEST(SettingsKeeper, KeepingWhileWritingWritesOneCopyWhole) {
    TempFolder folder;
    SettingsKeeper keeper;
    keeper.FoundAtStartup(folder.winDir(), {}, {});
    // Long enough that copying one takes a while.
    Settings first = WorkedExample();
    first.skin = std::string(4000, 'a');
    Settings second = first;
    second.skin = std::string(4000, 'b');
    keeper.Keep(first);
    std::atomic<bool> writing = true;
    std::thread keeping([&] {
        while (writing) {
            keeper.Keep(second);
            keeper.Keep(first);
        }
    });
    int torn = 0;
    for (int i = 0; i < 200; ++i) {
        ASSERT_FALSE(keeper.Write());
        Settings read;
        ASSERT_FALSE(zorp::ReadSettings(folder.iniPath(), read));
        torn += read != first && read != second;
    }
    writing = false;
    keeping.join();
    EXPECT_EQ(torn, 0);
}

// The lost window system's save: however many threads ask, one write and one report, and no
// thread returns before the file is written, since the program ends as they return.
TEST(SettingsKeeper, WriteOnceWritesOnceAndEveryCallerReturnsAfterIt) {
    struct Case {
        const char *name;
        std::error_code found; // the banner's failure at start-up
        std::error_code reported;
    };
    for (const Case &c : {Case{"Fine", {}, {}}, Case{"Refused", Errc(std::errc::permission_denied),
                                                     StoreError::SettingsUnwritable}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteBytes(folder.iniPath(), kUsersFile);
        SettingsKeeper keeper;
        keeper.FoundAtStartup(folder.winDir(), c.found, {});
        keeper.Keep(WorkedExample());
        const std::string expected = c.reported ? kUsersFile : kWorkedExampleBytes;

        std::atomic<int> reports = 0;
        std::atomic<int> seenBeforeWritten = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([&] {
                keeper.WriteOnce([&](const std::error_code &error) {
                    EXPECT_EQ(error, c.reported);
                    ++reports;
                });
                if (ReadBytes(folder.iniPath()) != expected) {
                    ++seenBeforeWritten;
                }
            });
        }
        for (std::thread &thread : threads) {
            thread.join();
        }
        // A later ask, after the program should have ended, writes nothing more.
        keeper.Keep(Settings{});
        keeper.WriteOnce([&](const std::error_code &) { ++reports; });

        EXPECT_EQ(reports, 1);
        EXPECT_EQ(seenBeforeWritten, 0);
        EXPECT_EQ(ReadBytes(folder.iniPath()), expected);
    }
}

} // namespace
