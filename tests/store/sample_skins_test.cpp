// The sample skins that the build writes and the package installs, read as the game reads
// them: through the skin reader, their pictures found where it looks.
#include "store/skin_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

struct SampleSkin {
    std::string file;
    std::string title;
    std::array<int, 6> colours; // background red, green, blue; font red, green, blue
};

const SampleSkin kSampleSkins[] = {
    {"meadow.zrp", "Meadow", {58, 95, 0, 250, 240, 170}},
    {"night.zrp", "Night Sky", {0, 12, 40, 255, 214, 102}},
};

std::string Bytes(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int Little16(const std::string &bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

// A GIF89a picture of the given size whose first image has a transparent colour, so the
// pieces show through its holes.
void ExpectSkinPicture(const std::string &path, int width, int height) {
    const std::string gif = Bytes(path);
    ASSERT_GE(gif.size(), 13u) << path;
    EXPECT_EQ(gif.substr(0, 6), "GIF89a") << path;
    EXPECT_EQ(Little16(gif, 6), width) << path;
    EXPECT_EQ(Little16(gif, 8), height) << path;
    // After the screen descriptor and its colour table comes the graphic control extension.
    const auto flags = static_cast<std::uint8_t>(gif[10]);
    const std::size_t table = (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0;
    const std::size_t control = 13 + table;
    ASSERT_GT(gif.size(), control + 3) << path;
    EXPECT_EQ(gif.substr(control, 2), "\x21\xF9") << path;
    EXPECT_TRUE(gif[control + 3] & 1) << path << ": no transparent colour";
}

TEST(SampleSkinsTest, EachLoadsWithItsTitleColoursAndPictures) {
    std::set<std::string> pictures;
    for (const SampleSkin &sample : kSampleSkins) {
        SCOPED_TRACE(sample.file);
        const std::string path = std::string(ZORP_SKIN_DIR) + "/" + sample.file;

        std::string title;
        ASSERT_FALSE(zorp::ReadSkinTitle(path, title));
        EXPECT_EQ(title, sample.title);

        zorp::SkinFile skin;
        ASSERT_FALSE(zorp::ReadSkinFile(path, skin));
        EXPECT_EQ(skin.title, sample.title);
        for (std::size_t i = 0; i < sample.colours.size(); ++i)
            EXPECT_EQ(skin.colours[i], sample.colours[i]) << "colour " << i;

        for (std::size_t i = 0; i < skin.pictureNames.size(); ++i) {
            ASSERT_TRUE(skin.pictureNames[i]) << "picture " << i;
            const std::string picture =
                zorp::SkinPicturePath(zorp::SkinFolder(path), *skin.pictureNames[i]);
            const bool handle = i == 3;
            ExpectSkinPicture(picture, 100, handle ? 100 : 300);
            pictures.insert(Bytes(picture));
        }
    }
    // Pictures of their own: no two of the eight are the same, nor one of the built-in two.
    EXPECT_EQ(pictures.size(), 8u);
    for (const char *builtin : {"column.gif", "handle.gif"})
        EXPECT_EQ(pictures.count(Bytes(std::string(ZORP_MEDIA_DIR) + "/" + builtin)), 0u)
            << builtin;
}

} // namespace
