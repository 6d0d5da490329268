/*
 * Checks how a skin file is decoded and how paths to its pictures are formed. Test bytes come from
 * a 30-byte sample or are assembled with a text encoder, written into a temporary folder, then
 * read back through wrappers that turn output parameters into return values. The full reader and
 * the title reader run on the same file, so the two must agree on the title, even for cut or
 * missing input. Picture names and colours are optionals, which lets the tests tell a field that
 * was read as empty or zero from one that was not reached.
 */
#include "store/skin_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using zorp::SkinFile;
using zorp::SkinFolder;
using zorp::SkinPicturePath;

namespace {

// 30 bytes: title Oak, pictures oak1 oak2 oak3 oakh, background 96 64 32, font 255 240 200.
const std::string kOak("\x67Oak"
                       "\x68oak1"
                       "\x68oak2"
                       "\x68oak3"
                       "\x68oakh"
                       "\x60\x40\x20\xFF\xF0\xC8",
                       30);
// Expected pictures in stored order; the tests use the same index here and in `pictureNames`, so
// the order must follow the sample bytes.
const std::array<std::string, 4> kOakNames = {"oak1", "oak2", "oak3", "oakh"};
// Decimal values of the sample's last six bytes: 0x60 is 96, 0x40 is 64, and so on to 0xC8, which
// is 200.
const std::array<int, 6> kOakColours = {96, 64, 32, 255, 240, 200};

// What the reader takes from a file; an error leaves the skin unread.
struct Read {
    // Declared before `skin` because the tests unpack this struct by position as `[error, skin]`;
    // swapping the members would swap those names.
    std::error_code error;
    SkinFile skin;
};

// Starts from a default `SkinFile`, so fields that the reader does not reach keep their unread
// state.
Read ReadSkinFile(const std::string &path) {
    Read read;
    read.error = zorp::ReadSkinFile(path, read.skin);
    return read;
}

// The title, empty where the file could not be opened.
std::string ReadSkinTitle(const std::string &path) {
    // The error is dropped, so a failed read shows up to the callers as an empty title.
    std::string title;
    (void)zorp::ReadSkinTitle(path, title);
    return title;
}

// A text as the file stores it: length byte, then the bytes.
std::string Text(const std::string &text) {
    // Holds for texts of at most 155 bytes: "Oak" gives 103 (0x67) and 155 bytes give 255, while
    // 156 would no longer fit in one byte. An empty text gives 100.
    return static_cast<char>(100 + text.size()) + text;
}

class SkinFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string &name, const std::string &bytes) {
        fs::path path = folder_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a reader opens it. Opening also truncates, which lets loops reuse one file name;
        // binary mode keeps newline bytes unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Must stay above `folder_`: members are initialised in declaration order, and `folder_` takes
    // its path from this one.
    zorp::test::TempFolder temp_{"zorp_skin_file"};
    fs::path folder_ = temp_.path();
};

// An empty optional compares unequal to a plain value, so a missing picture or colour fails here
// just as a wrong one does.
void ExpectOak(const Read &read) {
    EXPECT_FALSE(read.error) << read.error.message();
    const SkinFile &skin = read.skin;
    EXPECT_EQ(skin.title, "Oak");
    for (std::size_t i = 0; i < kOakNames.size(); ++i)
        EXPECT_EQ(skin.pictureNames[i], kOakNames[i]) << "picture " << i;
    for (std::size_t i = 0; i < kOakColours.size(); ++i)
        EXPECT_EQ(skin.colours[i], kOakColours[i]) << "colour " << i;
}

TEST_F(SkinFileTest, WorkedExampleWithAndWithoutTrailingBytes) {
    // The second tail starts with 0x68, a valid length byte for a four-byte text, so it resembles
    // one more field. Its explicit size of 12 counts that byte, ten characters and the final 0x01.
    for (const std::string &trailing : {std::string(), std::string("\x68more bytes\x01", 12)}) {
        SCOPED_TRACE(trailing.size());
        std::string path = Write("oak.zrp", kOak + trailing);
        ExpectOak(ReadSkinFile(path));
        EXPECT_EQ(ReadSkinTitle(path), "Oak");
    }
}

// A length byte of 100 or less is an empty text; the next field follows right after it.
TEST_F(SkinFileTest, LengthByteUpTo100IsEmptyText) {
    // Stored order: index 0 is the title, and index i + 1 is picture i.
    const std::array<std::string, 5> texts = {"Oak", "oak1", "oak2", "oak3", "oakh"};
    // Both ends of the empty range and a value between them.
    for (int lengthByte : {0, 50, 100}) {
        for (std::size_t empty = 0; empty < texts.size(); ++empty) {
            SCOPED_TRACE("length byte " + std::to_string(lengthByte) + " in text " +
                         std::to_string(empty));
            std::string bytes;
            for (std::size_t i = 0; i < texts.size(); ++i)
                bytes +=
                    i == empty ? std::string(1, static_cast<char>(lengthByte)) : Text(texts[i]);
            // The five sample texts fill 4 + 4 * 5 = 24 bytes, so this appends just the six colour
            // bytes.
            bytes += kOak.substr(24);
            std::string path = Write("empty.zrp", bytes);

            const auto [error, skin] = ReadSkinFile(path);
            EXPECT_EQ(skin.title, empty == 0 ? "" : "Oak");
            EXPECT_EQ(ReadSkinTitle(path), skin.title);
            // The emptied picture must be present and equal to "", not unset. Its neighbours and
            // the colours keep their values only if the reader consumed one byte for the empty
            // text.
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_EQ(skin.pictureNames[i], empty == i + 1 ? "" : kOakNames[i]);
            for (std::size_t i = 0; i < kOakColours.size(); ++i)
                EXPECT_EQ(skin.colours[i], kOakColours[i]);
        }
    }
}

TEST_F(SkinFileTest, LongestTextsOfLengthByte255) {
    // 155 is the largest length a single byte can express, 255 - 100.
    std::string longest(155, 'x');
    // A repeating alphabet makes a shifted or dropped byte visible, which a run of one letter
    // would hide.
    for (std::size_t i = 0; i < longest.size(); ++i)
        longest[i] = static_cast<char>('a' + i % 26);
    // Values at both ends of the byte range; 253 to 255 would come out negative if read as signed
    // chars.
    std::string colours("\x01\x02\x03\xFD\xFE\xFF", 6);
    std::string path = Write("long.zrp", Text(longest) + Text(longest) + Text(longest) +
                                             Text(longest) + Text(longest) + colours + "tail");

    const auto [error, skin] = ReadSkinFile(path);
    EXPECT_EQ(skin.title, longest);
    EXPECT_EQ(ReadSkinTitle(path), longest);
    for (const auto &name : skin.pictureNames)
        EXPECT_EQ(name, longest);
    const std::array<int, 6> expected = {1, 2, 3, 253, 254, 255};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(skin.colours[i], expected[i]);
}

TEST_F(SkinFileTest, EightBitTextsKeptAsBytes) {
    std::string title("\xE9t\xE9 \x80\xFF", 7);
    // Replaces the sample's title, whose length byte and three letters take offsets 0 to 3. The
    // last picture and last colour checked below show that the later fields still line up.
    std::string path = Write("ete.zrp", Text(title) + kOak.substr(4));
    const auto [error, skin] = ReadSkinFile(path);
    EXPECT_EQ(skin.title, title);
    EXPECT_EQ(ReadSkinTitle(path), title);
    EXPECT_EQ(skin.pictureNames[3], "oakh");
    EXPECT_EQ(skin.colours[5], 200);
}

// Offsets in the worked example: texts start at 0, 4, 9, 14, 19 (length byte plus bytes),
// colours at 24 to 29. A field is present exactly when the file held all of it.
TEST_F(SkinFileTest, TruncatedAtEveryByteKeepsWhatWasReadWhole) {
    // Stops one byte short of the full sample, so the last colour is missing in the longest cut.
    for (std::size_t size = 0; size < kOak.size(); ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        std::string path = Write("cut.zrp", kOak.substr(0, size));

        const auto [error, skin] = ReadSkinFile(path);
        // A cut title keeps the bytes that are there: size 3 gives "Oa", and from size 4 on it is
        // "Oak". The test for zero keeps the unsigned `size - 1` from wrapping.
        std::string titleRead = kOak.substr(1, size == 0 ? 0 : std::min<std::size_t>(size - 1, 3));
        EXPECT_FALSE(error);
        EXPECT_EQ(skin.title, titleRead);
        EXPECT_EQ(ReadSkinTitle(path), titleRead);
        for (std::size_t i = 0; i < 4; ++i) {
            // Picture i ends at offset 9 + 5 * i, and unlike the title it is dropped when
            // incomplete: size 13 yields picture 0 alone, size 14 adds picture 1.
            bool whole = size >= 9 + 5 * i;
            EXPECT_EQ(skin.pictureNames[i],
                      whole ? std::optional<std::string>(kOakNames[i]) : std::nullopt)
                << "picture " << i;
        }
        for (std::size_t i = 0; i < 6; ++i) {
            // Colour i sits at offset 24 + i, so the file needs 25 + i bytes to hold it.
            bool read = size >= 25 + i;
            EXPECT_EQ(skin.colours[i], read ? std::optional<int>(kOakColours[i]) : std::nullopt)
                << "colour " << i;
        }
    }
}

TEST_F(SkinFileTest, TitleCutShortGivesTheBytesThere) {
    // The length byte promises 155 bytes but ten follow. It is a separate literal because a hex
    // escape takes in the hex digits after it, so "\xFF0123" would not mean 0xFF followed by text.
    std::string path = Write("short.zrp", std::string("\xFF") + "0123456789");
    EXPECT_EQ(ReadSkinTitle(path), "0123456789");
    const auto [error, skin] = ReadSkinFile(path);
    EXPECT_EQ(skin.title, "0123456789");
    EXPECT_FALSE(skin.pictureNames[0].has_value());
    EXPECT_FALSE(skin.colours[0].has_value());
}

TEST_F(SkinFileTest, MissingFileReadsNothing) {
    std::string path = (folder_ / "gone.zrp").string();
    const auto [error, skin] = ReadSkinFile(path);
    EXPECT_TRUE(error);
    EXPECT_EQ(skin.title, "");
    for (const auto &name : skin.pictureNames)
        EXPECT_FALSE(name.has_value());
    for (const auto &colour : skin.colours)
        EXPECT_FALSE(colour.has_value());
    EXPECT_EQ(ReadSkinTitle(path), "");
}

// The error is not checked, since systems differ on whether opening a folder fails or just reading
// from it does; the fields must stay unread in both cases.
TEST_F(SkinFileTest, FolderInsteadOfFileReadsNothing) {
    fs::create_directory(folder_ / "dir.zrp");
    std::string path = (folder_ / "dir.zrp").string();
    const auto [error, skin] = ReadSkinFile(path);
    EXPECT_EQ(skin.title, "");
    EXPECT_FALSE(skin.pictureNames[0].has_value());
    EXPECT_FALSE(skin.colours[0].has_value());
    EXPECT_EQ(ReadSkinTitle(path), "");
}

// A file of 4 GiB (sparse, all zero bytes) shows that reading stops after the last colour
// byte: the whole file would take seconds.
TEST_F(SkinFileTest, HugeFileStopsAfterLastColour) {
    const fs::path path = folder_ / "huge.zrp";
    Write("huge.zrp", "");
    // Needs the file created above, as resizing does not create one. The cast makes the shift 64
    // bits wide; 4 << 30 overflows a 32-bit int.
    fs::resize_file(path, std::uintmax_t(4) << 30);
    const auto start = std::chrono::steady_clock::now();
    const auto [error, skin] = ReadSkinFile(path.string());
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(skin.title, "");
    // Zero length bytes decode as texts that are present but empty, and zero colour bytes as 0, so
    // no optional is unset here.
    for (const auto &name : skin.pictureNames)
        EXPECT_EQ(name, "");
    for (const auto &colour : skin.colours)
        EXPECT_EQ(colour, 0);
    EXPECT_EQ(ReadSkinTitle(path.string()), "");
    // The limit covers both readers together; the clock started after the file was made, so its
    // creation does not count.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// Picks the expected column at compile time from the separator of the platform the tests are built
// for.
constexpr bool kSlashSystem = std::filesystem::path::preferred_separator == '/';

TEST(SkinPaths, FolderAndPicturePath) {
    struct Case {
        std::string skinPath;
        std::string folder;
        std::string storedName;
        std::string picture;      // where "/" separates folders
        std::string windowsStyle; // where "\" does
    };
    // The folder runs through the last separator of either kind and keeps its spelling, so
    // "/home/a\\b/" survives unchanged. Backslashes are converted just in the stored name:
    // "sub\\deep\\pic" becomes "sub/deep/pic.gif" where "/" separates folders. A path without a
    // separator gives an empty folder, and an empty name still gets ".gif".
    const Case cases[] = {
        {"C:\\skins\\oak.zrp", "C:\\skins\\", "oak1", "C:\\skins\\oak1.gif", "C:\\skins\\oak1.gif"},
        {"/home/a/oak.zrp", "/home/a/", "oakh", "/home/a/oakh.gif", "/home/a/oakh.gif"},
        {"C:\\skins/wood\\oak.zrp", "C:\\skins/wood\\", "oak1", "C:\\skins/wood\\oak1.gif",
         "C:\\skins/wood\\oak1.gif"},
        {"/home/a\\b/oak.zrp", "/home/a\\b/", "oak1", "/home/a\\b/oak1.gif", "/home/a\\b/oak1.gif"},
        {"oak.zrp", "", "oak1", "oak1.gif", "oak1.gif"},
        {"", "", "oak1", "oak1.gif", "oak1.gif"},
        {"/home/a/", "/home/a/", "", "/home/a/.gif", "/home/a/.gif"},
        {"/oak.zrp", "/", "oak1", "/oak1.gif", "/oak1.gif"},
        {"/home/a/oak.zrp", "/home/a/", "sub\\pic", "/home/a/sub/pic.gif", "/home/a/sub\\pic.gif"},
        {"C:\\skins\\oak.zrp", "C:\\skins\\", "sub\\deep\\pic", "C:\\skins\\sub/deep/pic.gif",
         "C:\\skins\\sub\\deep\\pic.gif"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.skinPath + " + " + c.storedName);
        std::string folder = SkinFolder(c.skinPath);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(SkinPicturePath(folder, c.storedName), kSlashSystem ? c.picture : c.windowsStyle);
    }
}

// A name made on Windows reaches the picture in a subfolder of the skin's folder.
TEST_F(SkinFileTest, PictureNameWithSubfolderFindsTheFile) {
    fs::create_directories(folder_ / "sub");
    std::ofstream(folder_ / "sub" / "pic.gif", std::ios::binary) << "GIF89a";
    // Offset 9 skips the sample's title (4 bytes) and first picture (5 bytes), which the two new
    // texts replace.
    std::string path = Write("sub.zrp", Text("Sub") + Text("sub\\pic") + kOak.substr(9));

    const auto [error, skin] = ReadSkinFile(path);
    // An assertion that ends the test, because dereferencing an unset optional below would be
    // undefined behaviour.
    ASSERT_TRUE(skin.pictureNames[0].has_value());
    EXPECT_TRUE(fs::is_regular_file(SkinPicturePath(SkinFolder(path), *skin.pictureNames[0])));
}

} // namespace
