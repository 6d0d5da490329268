// Every file reader of the store against what a hostile or careless setup puts where a
// file should be: each must answer at once with a reason and change nothing.
#include "store/regular_file.h"
#include "store/settings_file.h"
#include "store/skin_file.h"
#include "store/windows_directory.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Something that is not a regular file, made at `path`; false where this system cannot.
struct Hostile {
    const char *name;
    std::function<bool(const fs::path &path)> make;
};

bool LinkTo(const fs::path &device, const fs::path &path) {
    std::error_code error;
    fs::create_symlink(device, path, error);
    return !error && fs::exists(device);
}

const Hostile kHostiles[] = {
    {"NamedPipe", [](const fs::path &path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
    {"LinkToDevZero", [](const fs::path &path) { return LinkTo("/dev/zero", path); }},
    {"LinkToDevUrandom", [](const fs::path &path) { return LinkTo("/dev/urandom", path); }},
    {"LinkToDevNull", [](const fs::path &path) { return LinkTo("/dev/null", path); }},
    {"Folder", [](const fs::path &path) { return fs::create_directory(path); }},
};

// A reader run on the path; true when it left what it fills as it was.
struct Reader {
    const char *name;
    std::function<bool(const std::string &path, std::error_code &error)> read;
};

const Reader kReaders[] = {
    {"ReadSettings",
     [](const std::string &path, std::error_code &error) {
         zorp::Settings settings;
         settings.player1 = "unchanged";
         error = zorp::ReadSettings(path, settings);
         EXPECT_TRUE(zorp::IsUnreadableFile(error)) << "a file that is there is kept at quit";
         return settings.player1 == "unchanged" && settings.skin.empty();
     }},
    {"AppendBanner",
     [](const std::string &path, std::error_code &error) {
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

class HostileFileTest : public testing::TestWithParam<std::tuple<const Hostile *, const Reader *>> {
};

TEST_P(HostileFileTest, IsRefusedAtOnceAndChangesNothing) {
    const auto [hostile, reader] = GetParam();
    zorp::test::TempFolder folder("zorp-hostile");
    const fs::path path = folder.path() / "zorp.ini";
    if (!hostile->make(path))
        GTEST_SKIP() << "cannot make a " << hostile->name << " here";

    const fs::file_type before = fs::status(path).type();
    const auto start = std::chrono::steady_clock::now();
    std::error_code error;
    EXPECT_TRUE(reader->read(path.string(), error));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(error);
    EXPECT_FALSE(error.message().empty());
    // What was there stays what it was.
    EXPECT_EQ(fs::status(path).type(), before);
}

INSTANTIATE_TEST_SUITE_P(
    AllReaders, HostileFileTest,
    testing::Combine(testing::Values(&kHostiles[0], &kHostiles[1], &kHostiles[2], &kHostiles[3],
                                     &kHostiles[4]),
                     testing::Values(&kReaders[0], &kReaders[1], &kReaders[2], &kReaders[3],
                                     &kReaders[4], &kReaders[5])),
    [](const auto &info) {
        return std::string(std::get<0>(info.param)->name) + "_" + std::get<1>(info.param)->name;
    });

} // namespace
