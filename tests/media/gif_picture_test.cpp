/*
 * Checks two GIF pictures from the media folder, first some raw header bytes and then the decoded
 * image. Slurp decodes a file through giflib, At gives a pixel's table index, and GreyAt turns
 * that index into a brightness. PictureFileTest runs the checks both pictures share, driven by
 * kPictures; the later tests probe the drawing of one picture each. Table entry 0 is the
 * transparent one, so they treat index 0 as a hole and other indices as paint.
 */
#include "media_file.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>

namespace {

// Lets unique_ptr own a giflib handle. Closing it also frees the saved images and colour tables,
// so pointers into them must not outlive the Gif.
struct GifCloser {
    void operator()(GifFileType *gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

// Gives null both when the file can't be opened and when decoding fails, so each caller asserts
// the result before using it.
Gif Slurp(const std::string &name) {
    int error = 0;
    Gif gif(DGifOpenFileName(MediaPath(name).c_str(), &error));
    if (gif && DGifSlurp(gif.get()) != GIF_OK)
        gif.reset();
    return gif;
}

// The colour-table index of a pixel of the first image.
int At(const GifFileType *gif, int x, int y) {
    // SWidth serves as the row length because the image is as wide as the screen, which the first
    // test checks; a narrower image would need its own width here. DGifSlurp has already put
    // interlaced rows in display order, so y counts from the top.
    return gif->SavedImages[0].RasterBits[y * gif->SWidth + x];
}

struct PictureCase {
    const char *file;
    int width;
    int height;
    std::array<std::array<int, 3>, 16> table;
};

constexpr std::array<int, 3> Blue(int b) {
    return {0, 0, b};
}
constexpr std::array<int, 3> Grey(int g) {
    return {g, g, g};
}

const PictureCase kPictures[] = {
    {"column.gif",
     100,
     300,
     {{Blue(0), Blue(115), Blue(123), Blue(132), Blue(140), Blue(148), Blue(156), Blue(165),
       Blue(173), Blue(181), Blue(193), Blue(206), Blue(214), Blue(222), Blue(239), Blue(255)}}},
    {"handle.gif",
     100,
     100,
     {{Grey(0), Grey(24), Grey(33), Grey(49), Grey(57), Grey(66), Grey(148), Grey(156), Grey(173),
       Grey(189), Grey(198), Grey(214), Grey(231), Grey(239), Grey(247), Grey(255)}}},
};

class PictureFileTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFileTest, IsOneInterlacedGif89aImageWithSixteenEntryGlobalTable) {
    const auto bytes = ReadMedia(GetParam().file);
    ASSERT_GE(bytes.size(), 13u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    EXPECT_EQ(Le16(bytes, 6), static_cast<std::uint32_t>(GetParam().width));
    EXPECT_EQ(Le16(bytes, 8), static_cast<std::uint32_t>(GetParam().height));
    EXPECT_EQ(bytes[10] & 0x80, 0x80) << "global table present";
    EXPECT_EQ(bytes[10] & 0x07, 3) << "2^(3+1) = 16 entries";

    const Gif gif = Slurp(GetParam().file);
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 1);
    ASSERT_NE(gif->SColorMap, nullptr);
    ASSERT_EQ(gif->SColorMap->ColorCount, 16);
    for (int i = 0; i < 16; ++i) {
        const GifColorType c = gif->SColorMap->Colors[i];
        EXPECT_EQ((std::array<int, 3>{c.Red, c.Green, c.Blue}), GetParam().table[i])
            << "entry " << i;
    }
    const GifImageDesc &desc = gif->SavedImages[0].ImageDesc;
    EXPECT_TRUE(desc.Interlace);
    // Without a local table the pixels index the global one, which GreyAt and the shading test
    // rely on.
    EXPECT_EQ(desc.ColorMap, nullptr) << "no local table";
    EXPECT_EQ(desc.Left, 0);
    EXPECT_EQ(desc.Top, 0);
    EXPECT_EQ(desc.Width, GetParam().width);
    EXPECT_EQ(desc.Height, GetParam().height);
}

TEST_P(PictureFileTest, GraphicControlMakesEntryZeroTransparentWithoutDelayOrDisposal) {
    const Gif gif = Slurp(GetParam().file);
    ASSERT_TRUE(gif);
    GraphicsControlBlock control{};
    // Fails if the first image has no graphic control block, so the values below come from the
    // file and not from the zeroed struct.
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), 0, &control), GIF_OK);
    EXPECT_EQ(control.TransparentColor, 0);
    EXPECT_EQ(control.DelayTime, 0);
    EXPECT_EQ(control.DisposalMode, DISPOSAL_UNSPECIFIED);
    EXPECT_FALSE(control.UserInputFlag);
}

// The first six characters, column or handle, become the test name, since a dot is not allowed
// there.
INSTANTIATE_TEST_SUITE_P(BuiltIn, PictureFileTest, testing::ValuesIn(kPictures),
                         [](const auto &info) { return std::string(info.param.file, 6); });

double Distance(int x, int y, int cx, int cy) {
    return std::hypot(x - cx, y - cy);
}

TEST(ColumnPictureTest, HolesAreHardDiscs97AcrossInEachSquare) {
    const Gif gif = Slurp("column.gif");
    ASSERT_TRUE(gif);
    for (int square = 0; square < 3; ++square) {
        const int cy = 100 * square + 50;
        for (int i = 0; i < 100; ++i) {
            // From 2 to 98 is 97 pixels, centred on 50 with a radius of 48.
            const bool inside = i >= 2 && i <= 98;
            EXPECT_EQ(At(gif.get(), i, cy) == 0, inside) << "across, x " << i << " y " << cy;
            const int y = 100 * square + i;
            EXPECT_EQ(At(gif.get(), 50, y) == 0, inside) << "down, y " << y;
        }
    }
    // Entry 0 only in the discs, and the discs hold nothing else.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 100; ++x) {
            // Integer division picks the square: y = 199 gives 100 * 1 + 50 = 150. Distances from
            // 48 to 49 are left open, so the edge may be rounded either way off the axes.
            const double d = Distance(x, y, 50, 100 * (y / 100) + 50);
            if (d < 48.0) {
                EXPECT_EQ(At(gif.get(), x, y), 0) << x << "," << y;
            }
            if (d > 49.0) {
                EXPECT_NE(At(gif.get(), x, y), 0) << x << "," << y;
            }
        }
}

TEST(ColumnPictureTest, PlateRimSurroundsEveryHole) {
    const Gif gif = Slurp("column.gif");
    ASSERT_TRUE(gif);
    for (int y = 0; y < 300; ++y)
        for (int x : {0, 1, 99})
            EXPECT_NE(At(gif.get(), x, y), 0) << x << "," << y;
    for (int x = 0; x < 100; ++x)
        for (int y : {0, 1, 99, 100, 101, 199, 200, 201, 299})
            EXPECT_NE(At(gif.get(), x, y), 0) << x << "," << y;
}

TEST(ColumnPictureTest, ShadesFromPureBlueToDarkBlueInBandsOfSeventeenRows) {
    const Gif gif = Slurp("column.gif");
    ASSERT_TRUE(gif);
    const ColorMapObject *table = gif->SColorMap;
    int previousBlue = 256;
    for (int y = 0; y < 300; ++y) {
        std::set<int> row;
        for (int x = 0; x < 100; ++x)
            if (At(gif.get(), x, y) != 0)
                row.insert(At(gif.get(), x, y));
        // Exactly one entry: a row without paint would stop the test here, before begin() is
        // dereferenced.
        ASSERT_EQ(row.size(), 1u) << "row " << y << " is one blue, holes or not";
        const GifColorType c = table->Colors[*row.begin()];
        EXPECT_EQ(c.Red, 0);
        EXPECT_EQ(c.Green, 0);
        EXPECT_LE(c.Blue, previousBlue) << "row " << y;
        if (c.Blue != previousBlue && y > 0) {
            // Rows 17, 34 and so on up to 289 may start a new blue, but neighbouring bands may
            // also share one.
            EXPECT_EQ(y % 17, 0) << "a band ends at row " << y;
        }
        if (y == 0) {
            EXPECT_EQ(c.Blue, 255);
        }
        if (y == 299) {
            EXPECT_EQ(c.Blue, 115);
        }
        previousBlue = c.Blue;
    }
}

int GreyAt(const GifFileType *gif, int x, int y) {
    // Red stands for all three channels, as the table test requires equal ones for handle.gif. A
    // hole pixel reads as 0 here, entry 0 being black.
    return gif->SColorMap->Colors[At(gif, x, y)].Red;
}

TEST(HandlePictureTest, HoleIsDisc95AcrossWithNearBlackRimSmoothedOutside) {
    const Gif gif = Slurp("handle.gif");
    ASSERT_TRUE(gif);
    EXPECT_EQ(At(gif.get(), 50, 50), 0);
    for (int i = 0; i < 100; ++i) {
        // From 3 to 97 is 95 pixels, a radius of 47 around 50.
        const bool inside = i >= 3 && i <= 97;
        EXPECT_EQ(At(gif.get(), i, 50) == 0, inside) << "across " << i;
        EXPECT_EQ(At(gif.get(), 50, i) == 0, inside) << "down " << i;
    }
    // Beside the hole on the middle row: rim, smoothing, white.
    EXPECT_EQ(GreyAt(gif.get(), 2, 50), 33);
    EXPECT_EQ(GreyAt(gif.get(), 98, 50), 33);
    for (int x : {1, 99}) {
        const int smoothing = GreyAt(gif.get(), x, 50);
        EXPECT_TRUE(smoothing == 66 || smoothing == 189 || smoothing == 231) << smoothing;
    }
    EXPECT_EQ(GreyAt(gif.get(), 0, 50), 255);
    // Every hole pixel touches only hole or rim, never white.
    for (int y = 1; y < 99; ++y)
        for (int x = 1; x < 99; ++x)
            if (At(gif.get(), x, y) == 0)
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    // The loops stop one pixel short of each edge, so the neighbours stay inside
                    // the picture.
                    const int n = At(gif.get(), x + dx, y + dy);
                    EXPECT_TRUE(n == 0 || GreyAt(gif.get(), x + dx, y + dy) == 33) << x << "," << y;
                }
}

TEST(HandlePictureTest, WhiteSquareWithPaleBandFromRow16To24) {
    const Gif gif = Slurp("handle.gif");
    ASSERT_TRUE(gif);
    // Clear of the hole and its rim, only the ground shows.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // On the middle row the smoothing ends 49 pixels from the centre; 51 leaves a margin.
            // In row 16 this keeps x up to 11 and from 89.
            if (Distance(x, y, 50, 50) <= 51.0)
                continue;
            const int grey = GreyAt(gif.get(), x, y);
            if (y >= 16 && y <= 24) {
                EXPECT_TRUE(grey >= 231 && grey <= 247) << x << "," << y << ": " << grey;
            } else {
                EXPECT_EQ(grey, 255) << x << "," << y;
            }
        }
}

TEST(HandlePictureTest, UsesNineGreysBesidesTheTransparentEntry) {
    const Gif gif = Slurp("handle.gif");
    ASSERT_TRUE(gif);
    std::set<int> used;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            used.insert(At(gif.get(), x, y));
    EXPECT_TRUE(used.count(0));
    EXPECT_EQ(used.size(), 10u);
}

} // namespace
