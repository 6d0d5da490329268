// Every file reader of the store against what a hostile or careless setup puts where a
// file should be: each must answer at once with a reason and change nothing.
#include "hostile_files_test.h"
#include "store/regular_file.h"
#include "store/settings_file.h"
#include "store/skin_file.h"
#include "store/windows_directory.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using zorp::test::Hostile;

// Puts a symbolic link named zorp.ini into the folder and gives its path, or nothing when the link
// or the device cannot be had, which makes the test skip.
std::optional<fs::path> LinkTo(const fs::path &device, const fs::path &folder) {
    std::error_code error;
    fs::create_symlink(device, folder / "zorp.ini", error);
    // A link can be made to a target that is missing. Without the second check the readers would
    // meet a dangling link, which is a missing file and not a device.
    if (error || !fs::exists(device))
        return std::nullopt;
    return folder / "zorp.ini";
}

// /dev/zero and /dev/urandom have no end, so a reader that waits for one would hang. /dev/null
// ends at once and could pass for an empty file.
const Hostile kHostiles[] = {
    {"LinkToDevZero", [](const fs::path &folder) { return LinkTo("/dev/zero", folder); }},
    {"LinkToDevUrandom", [](const fs::path &folder) { return LinkTo("/dev/urandom", folder); }},
    {"LinkToDevNull", [](const fs::path &folder) { return LinkTo("/dev/null", folder); }},
    {"Folder",
     [](const fs::path &folder) -> std::optional<fs::path> {
         // False means that the name was already taken; other failures throw.
         if (!fs::create_directory(folder / "zorp.ini"))
             return std::nullopt;
         return folder / "zorp.ini";
     }},
};

// A reader run on the path; true when it left what it fills as it was.
struct Reader {
    // Second half of the test's name, so it holds only letters and digits.
    const char *name;
    std::function<bool(const std::string &path, std::error_code &error)> read;
};

const Reader kReaders[] = {
    {"ReadSettings",
     [](const std::string &path, std::error_code &error) {
         // The mark in player1 and the still empty skin show that no line was taken in.
         zorp::Settings settings;
         settings.player1 = "unchanged";
         error = zorp::ReadSettings(path, settings);
         EXPECT_TRUE(zorp::IsUnreadableFile(error)) << "a file that is there is kept at quit";
         return settings.player1 == "unchanged" && settings.skin.empty();
     }},
    {"AppendBanner",
     [](const std::string &path, std::error_code &error) {
         // AppendBanner fills nothing for its caller, so only the error and the file type are left
         // to check.
         error = zorp::AppendBanner(path);
         return true;
     }},
    {"WinDirFromBootFile",
     [](const std::string &path, std::error_code &error) {
         std::string winDir = "unchanged";
         error = zorp::WinDirFromBootFile(path, winDir);
         return winDir == "unchanged";
     }},
    {"ReadSkinFile",
     [](const std::string &path, std::error_code &error) {
         // A fresh SkinFile has no picture names or colours; the first of each stands for the
         // rest.
         zorp::SkinFile skin;
         skin.title = "unchanged";
         error = zorp::ReadSkinFile(path, skin);
         return skin.title == "unchanged" && !skin.pictureNames[0] && !skin.colours[0];
     }},
    {"ReadSkinTitle",
     [](const std::string &path, std::error_code &error) {
         std::string title = "unchanged";
         error = zorp::ReadSkinTitle(path, title);
         return title == "unchanged";
     }},
    {"ReadRegularFile",
     [](const std::string &path, std::error_code &error) {
         std::string bytes = "unchanged";
         error = zorp::ReadRegularFile(path, 1 << 20, bytes);
         return bytes == "unchanged";
     }},
};

// The array comes by reference, so its length is deduced and the pointers lead to the caller's own
// items, which must outlive the tests.
template <class T, std::size_t n> std::vector<const T *> AddressesOf(const T (&items)[n]) {
    std::vector<const T *> addresses;
    for (const T &item : items)
        addresses.push_back(&item);
    return addresses;
}

// Those that every system can try, then those of this system.
std::vector<const Hostile *> AllHostiles() {
    // The system's hostiles sit in a static vector, so pointers to them stay valid too.
    std::vector<const Hostile *> all = AddressesOf(kHostiles);
    for (const Hostile &hostile : zorp::test::SystemHostiles())
        all.push_back(&hostile);
    return all;
}

class HostileFileTest : public testing::TestWithParam<std::tuple<const Hostile *, const Reader *>> {
};

TEST_P(HostileFileTest, IsRefusedAtOnceAndChangesNothing) {
    const auto [hostile, reader] = GetParam();
    zorp::test::TempFolder folder("zorp-hostile");
    const std::optional<fs::path> made = hostile->make(folder.path());
    if (!made)
        GTEST_SKIP() << "cannot make a " << hostile->name << " here";
    const fs::path path = *made;

    // status follows links, so for a link this is the type of the device behind it.
    const fs::file_type before = fs::status(path).type();
    const auto start = std::chrono::steady_clock::now();
    // Starts out empty, so an error found later was set by the reader.
    std::error_code error;
    EXPECT_TRUE(reader->read(path.string(), error));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(error);
    EXPECT_FALSE(error.message().empty());
    // What was there stays what it was.
    EXPECT_EQ(fs::status(path).type(), before);
}

// Pairs each hostile with each reader: with one system hostile, 5 times 6 gives 30 tests, named
// like Folder_ReadSettings.
INSTANTIATE_TEST_SUITE_P(AllReaders, HostileFileTest,
                         testing::Combine(testing::ValuesIn(AllHostiles()),
                                          testing::ValuesIn(AddressesOf(kReaders))),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param)->name) + "_" +
                                    std::get<1>(info.param)->name;
                         });

} // namespace
