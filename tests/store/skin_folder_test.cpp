/*
 * Writes small skin files into a fresh temporary folder and checks the names and titles that come
 * back from it. WriteSkin makes the files, ListSkinFiles turns the folder into ordered names, and
 * ReadSkinTitles takes the same folder and those names and gives one title for each, at the same
 * position. Tests that depend on letter case, symbolic links, the code page or timing skip
 * themselves where the system cannot show the behaviour. The join tests work on plain strings and
 * touch no folder.
 */
#include "store/skin_folder.h"

#include "store/local_path.h"
#include "store/skin_file.h"

#include "platform_skip.h"
#include "temp_folder.h"
#include "test_system.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using zorp::JoinFolder;
using zorp::ReadSkinTitles;

namespace {

using Names = std::vector<std::string>;

// The names listed, empty where the folder could not be read.
Names ListSkinFiles(const std::string &folder) {
    Names names;
    (void)zorp::ListSkinFiles(folder, names);
    return names;
}

// The call's result counts as true on failure, so a failed read is reported with its path and the
// test goes on with whatever the skin then holds.
zorp::SkinFile ReadSkinFile(const std::string &path) {
    zorp::SkinFile skin;
    EXPECT_FALSE(zorp::ReadSkinFile(path, skin)) << path;
    return skin;
}

class SkinFolderTest : public ::testing::Test {
protected:
    // A whole skin whose background red tells the files apart.
    void WriteSkin(const std::string &name, const std::string &title, int red = 0) {
        // A text is stored as one byte of 100 plus its length, then its characters: "Summer"
        // starts with 106, and an empty title is the single byte 100.
        std::string bytes = static_cast<char>(100 + title.size()) + title;
        // Each \x68 is 104, which is 100 plus the four letters that follow. The escape ends at the
        // o because that is no hex digit.
        bytes += std::string("\x68oak1\x68oak2\x68oak3\x68oakh");
        // The list form appends all six bytes, zeros included; a C string would stop at the first
        // zero. The first byte is what comes back as colours[0].
        bytes += {static_cast<char>(red), 0, 0, 0, 0, 0};
        // Through the C library's 8-bit names, as the game's own skin files come.
        std::ofstream(JoinFolder(Folder(), name), std::ios::binary) << bytes;
    }

    std::string Folder() const { return zorp::LocalText(folder_); }

    // Writes a lower-case name and looks it up in capitals. The probe file stays in the folder,
    // which does no harm because its ending keeps it out of the lists.
    bool IgnoresLetterCase() const {
        std::ofstream(folder_ / "case.probe") << "x";
        return fs::exists(folder_ / "CASE.PROBE");
    }

    // Must stand before folder_: members are initialised in the order of declaration, and folder_
    // takes its value from temp_.
    zorp::test::TempFolder temp_{"zorp_skin_folder"};
    fs::path folder_ = temp_.path();
};

TEST_F(SkinFolderTest, NoSkinsGiveEmptyLists) {
    EXPECT_TRUE(ListSkinFiles(Folder()).empty());

    // Near misses of the ending: "dzrp" lacks the dot, "c.zr" is a letter short, and "b.zrp.bak"
    // has it in the middle.
    for (const char *name : {"a.txt", "b.zrp.bak", "zrp", "c.zr", "dzrp", "e.gif"})
        WriteSkin(name, "Not a skin");
    EXPECT_TRUE(ListSkinFiles(Folder()).empty());
    EXPECT_TRUE(ReadSkinTitles(Folder(), ListSkinFiles(Folder())).empty());

    EXPECT_TRUE(ListSkinFiles((folder_ / "missing").string()).empty());
    EXPECT_TRUE(ListSkinFiles((folder_ / "a.txt").string()).empty());
    EXPECT_TRUE(ListSkinFiles("").empty());
}

TEST_F(SkinFolderTest, OnlyFilesEndingInZrpInAnyCase) {
    for (const char *name : {"a.zrp", "B.ZRP", "c.Zrp", "d.zRP", "e.zrp.txt", "f.gif"})
        WriteSkin(name, "x");
    // A matching name is not enough: a folder called x.zrp must stay out of the list.
    fs::create_directory(folder_ / "x.zrp");
    EXPECT_THAT(ListSkinFiles(Folder()), ElementsAre("a.zrp", "B.ZRP", "c.Zrp", "d.zRP"));
}

TEST_F(SkinFolderTest, SymlinksCountByWhatTheyPointTo) {
    WriteSkin("real.gif", "Real");
    fs::create_directory(folder_ / "dir");
    std::error_code error;
    // The first link reports failure through the error code, so a system that refuses links skips
    // the test. The later ones would throw.
    fs::create_symlink(folder_ / "real.gif", folder_ / "link.zrp", error);
    if (error)
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    fs::create_symlink(folder_ / "gone", folder_ / "broken.zrp");
    fs::create_directory_symlink(folder_ / "dir", folder_ / "dirlink.zrp");

    // The ending is taken from the link's own name and the kind from its target, so link.zrp
    // counts although it points to a .gif.
    EXPECT_THAT(ListSkinFiles(Folder()), ElementsAre("link.zrp"));
}

// Letter case is ignored first, ties go by byte, and bytes above 127 sort after ASCII.
TEST_F(SkinFolderTest, NamesInCaseInsensitiveOrder) {
    if (IgnoresLetterCase())
        GTEST_SKIP() << "this file system holds A.zrp and a.zrp as one file";
    for (const char *name : {"b.zrp", "aB.zrp", "a_.zrp", "a.zrp", "A.zrp", "\xE9.zrp", "z.zrp"})
        WriteSkin(name, "x");
    // The underscore (0x5F) lies between the capitals and the small letters. "a_" comes before
    // "aB" only if letters are compared as small ones, b being 0x62; compared as capitals, B is
    // 0x42 and would come first.
    EXPECT_THAT(ListSkinFiles(Folder()),
                ElementsAre("A.zrp", "a.zrp", "a_.zrp", "aB.zrp", "b.zrp", "z.zrp", "\xE9.zrp"));
}

// Bytes of the local 8-bit encoding in a name: listed as they were written, and readable.
TEST_F(SkinFolderTest, AccentedNameListsAndReadsBack) {
    const std::string name = "\xE9t\xE9 \x80.zrp";
    WriteSkin(name, "Summer");
    const Names files = ListSkinFiles(Folder());
    EXPECT_THAT(files, ElementsAre(name));
    EXPECT_THAT(ReadSkinTitles(Folder(), files), ElementsAre("Summer"));
}

TEST_F(SkinFolderTest, OnWindowsNameOutsideTheCodePageIsLeftOut) {
    ZORP_WINDOWS_ONLY("only Windows names files in a wider alphabet than the 8-bit one");
    if (zorp::test::CodePageSpellsEveryName())
        GTEST_SKIP() << "the code page is UTF-8 and spells every name";
    WriteSkin("a.zrp", "A");
    // The wide literal reaches the file system without passing through the code page, so the file
    // exists although no 8-bit name spells it.
    std::ofstream(folder_ / L"\U0001F600.zrp") << "x";
    EXPECT_THAT(ListSkinFiles(Folder()), ElementsAre("a.zrp"));
}

TEST_F(SkinFolderTest, TitlesFollowFileNamesAndMapBackByPosition) {
    WriteSkin("a.zrp", "Zebra", 1);
    WriteSkin("b.zrp", "Apple", 2);
    WriteSkin("c.zrp", "Oak", 3);
    WriteSkin("d.zrp", "Oak", 4);
    WriteSkin("e.zrp", "", 5);
    // The capital F would come first by byte value but is last when case is ignored, which puts
    // red 6 at index 5.
    WriteSkin("F.zrp", "Mango", 6);

    Names files = ListSkinFiles(Folder());
    Names titles = ReadSkinTitles(Folder(), files);
    EXPECT_THAT(titles, ElementsAre("Zebra", "Apple", "Oak", "Oak", "", "Mango"));
    ASSERT_EQ(files.size(), titles.size());
    // The two files titled "Oak" can be told apart only by position, so each name is read again
    // and its red must be its index plus one.
    for (std::size_t k = 0; k < files.size(); ++k)
        EXPECT_EQ(ReadSkinFile(JoinFolder(Folder(), files[k])).colours[0], int(k) + 1) << k;
}

TEST_F(SkinFolderTest, TitleOfAVanishedFileIsEmptyInItsPlace) {
    WriteSkin("a.zrp", "First");
    WriteSkin("b.zrp", "Second");
    WriteSkin("c.zrp", "Third");
    Names files = ListSkinFiles(Folder());
    // Removed after the listing, so its name still reaches ReadSkinTitles. Leaving the title out
    // would shift "Third" to the wrong file.
    fs::remove(folder_ / "b.zrp");
    EXPECT_THAT(ReadSkinTitles(Folder(), files), ElementsAre("First", "", "Third"));
}

// The separator that a join adds.
constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

TEST(JoinFolderTest, SeparatorOnlyWhenMissing) {
    const std::string added = std::string("C:\\skins") + kSeparator + "oak.zrp";
    EXPECT_EQ(JoinFolder("C:\\skins", "oak.zrp"), added);
    // A trailing backslash or slash counts as a separator on both systems, whichever of them the
    // system prefers.
    EXPECT_EQ(JoinFolder("C:\\skins\\", "oak.zrp"), "C:\\skins\\oak.zrp");
    EXPECT_EQ(JoinFolder("/home/a/", "oak.zrp"), "/home/a/oak.zrp");
    EXPECT_EQ(JoinFolder("/", "oak.zrp"), "/oak.zrp");
    // An empty folder adds no separator, since "/oak.zrp" would point to the root.
    EXPECT_EQ(JoinFolder("", "oak.zrp"), "oak.zrp");
    if (kSeparator == '/') {
        EXPECT_EQ(JoinFolder("/home/a", "oak.zrp"), "/home/a/oak.zrp");
    }
}

TEST_F(SkinFolderTest, TenThousandSkinsListWellUnderASecond) {
    // Wine's file calls each go through its server: a floor for Windows would measure that.
    if (zorp::test::RunningUnderWine())
        GTEST_SKIP() << "timed on Windows itself, not under Wine";
    constexpr int kCount = 10000;
    auto created = std::chrono::steady_clock::now();
    for (int i = 0; i < kCount; ++i) {
        // A name such as "s00000.zrp" takes 10 characters and the closing zero. The five padded
        // digits make name order the same as number order.
        char name[16];
        std::snprintf(name, sizeof name, "s%05d.zrp", i);
        // Titles count down while names count up, so "Skin 10000" in front shows that the order
        // comes from the file names.
        WriteSkin(name, "Skin " + std::to_string(kCount - i));
    }

    auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> writing = start - created;
    Names files = ListSkinFiles(Folder());
    Names titles = ReadSkinTitles(Folder(), files);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    std::printf("wrote %d skins in %.1f ms, listed them with titles in %.1f ms\n", kCount,
                writing.count() * 1000, took.count() * 1000);
    EXPECT_LT(took.count(), 1.0);
    ASSERT_EQ(titles.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(files.front(), "s00000.zrp");
    EXPECT_EQ(titles.front(), "Skin 10000");
    EXPECT_EQ(titles.back(), "Skin 1");
}

} // namespace
