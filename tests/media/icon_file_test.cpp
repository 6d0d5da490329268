/*
 * Checks the icon files byte by byte and then as drawings. Decode turns one directory entry into
 * an IconImage whose rows run top-down and whose masked pixels become kClear, so the drawing tests
 * can ask for a colour or for opacity at plain coordinates. The header test reads the bytes itself
 * and settles the layout Decode takes for granted: a 40-byte header, 16 palette entries of 4
 * bytes, then colour rows and mask rows. Entry i lies at byte 6 + 16 * i, and entry 0 is the
 * 32-pixel image.
 */
#include "media_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Compared by position, so the order counts: entry 7 is the lighter grey and entry 8 the darker.
constexpr std::array<std::array<int, 3>, 16> kStandardPalette = {{{0, 0, 0},
                                                                  {128, 0, 0},
                                                                  {0, 128, 0},
                                                                  {128, 128, 0},
                                                                  {0, 0, 128},
                                                                  {128, 0, 128},
                                                                  {0, 128, 128},
                                                                  {192, 192, 192},
                                                                  {128, 128, 128},
                                                                  {255, 0, 0},
                                                                  {0, 255, 0},
                                                                  {255, 255, 0},
                                                                  {0, 0, 255},
                                                                  {255, 0, 255},
                                                                  {0, 255, 255},
                                                                  {255, 255, 255}}};

using Rgb = std::array<int, 3>;
// No palette byte can give -1, so this never equals a real colour, black included.
constexpr Rgb kClear = {-1, -1, -1};

// One image of an icon file, decoded from its bitmap: colour and mask rows are bottom-up.
struct IconImage {
    int size = 0;
    std::vector<Rgb> pixels;
    // Row 0 is the top here, whatever the order in the file. Coordinates are not checked, so
    // callers keep them between 0 and size - 1.
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
    bool opaque(int x, int y) const { return at(x, y) != kClear; }
};

// Reads the image whose directory entry starts at byte `entry`. A read beyond the end of the file
// throws from at(), which fails the test instead of giving a wrong picture.
IconImage Decode(const std::vector<std::uint8_t> &bytes, std::size_t entry) {
    IconImage image;
    image.size = bytes.at(entry);
    const std::size_t offset = Le32(bytes, entry + 12);
    const std::size_t palette = offset + 40;
    const std::size_t colours = palette + 64;
    // Rows are padded to 4 bytes. At 4 bits a pixel, 32 pixels give (128 + 31) / 32 * 4 = 16 bytes
    // and 16 pixels give 8. The mask, at 1 bit a pixel, takes 4 bytes a row in both sizes.
    const std::size_t colourRow = static_cast<std::size_t>((image.size * 4 + 31) / 32 * 4);
    const std::size_t maskRow = static_cast<std::size_t>((image.size + 31) / 32 * 4);
    const std::size_t mask = colours + colourRow * image.size;
    for (int y = 0; y < image.size; ++y) {
        // The file stores the bottom row first: in a 32-pixel image, y = 0 reads stored row 31.
        const std::size_t row = static_cast<std::size_t>(image.size - 1 - y);
        for (int x = 0; x < image.size; ++x) {
            const std::uint8_t pair = bytes.at(colours + row * colourRow + x / 2);
            // Two pixels share a byte, the left one in the high half: 0x9f gives index 9, then 15.
            const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0f;
            // The leftmost pixel of a mask byte is its highest bit, and a set bit means
            // transparent. x = 10 tests byte 1 of the row with 0x20.
            const bool clear = bytes.at(mask + row * maskRow + x / 8) & (0x80 >> (x % 8));
            const std::size_t p = palette + 4 * index;
            // Palette entries are stored blue, green, red. A masked pixel loses its stored colour.
            image.pixels.push_back(clear ? kClear
                                         : Rgb{bytes.at(p + 2), bytes.at(p + 1), bytes.at(p)});
        }
    }
    return image;
}

struct IconCase {
    const char *file;
    std::vector<int> sizes;
};

const IconCase kIcons[] = {
    {"red.ico", {32}},
    {"yellow.ico", {32}},
    {"slide_left.ico", {32, 16}},
    {"slide_right.ico", {32, 16}},
    {"speaker.ico", {32}},
};

class IconFileTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconFileTest, HeadersDescribeFourBitImagesInStandardPalette) {
    const auto bytes = ReadMedia(GetParam().file);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(Le16(bytes, 0), 0u);
    EXPECT_EQ(Le16(bytes, 2), 1u) << "an icon";
    const auto &sizes = GetParam().sizes;
    ASSERT_EQ(Le16(bytes, 4), sizes.size());
    // Where the next image has to start. The directory comes first, so this is 22 for one image
    // and 38 for two.
    std::size_t end = 6 + 16 * sizes.size();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        const auto size = static_cast<std::uint32_t>(sizes[i]);
        EXPECT_EQ(bytes.at(entry), size);
        EXPECT_EQ(bytes.at(entry + 1), size);
        EXPECT_EQ(bytes.at(entry + 2), 16);
        EXPECT_EQ(Le16(bytes, entry + 4), 1u);
        EXPECT_EQ(Le16(bytes, entry + 6), 4u);
        const std::uint32_t length = Le32(bytes, entry + 8);
        const std::uint32_t offset = Le32(bytes, entry + 12);
        EXPECT_EQ(offset, end) << "images follow one another";
        // Both row lengths together: 16 + 4 = 20 bytes at size 32, which makes the length 40 + 64
        // + 640 = 744. At size 16 it is 12 bytes a row and 296 in all.
        const std::uint32_t rows = (size * 4 + 31) / 32 * 4 + (size + 31) / 32 * 4;
        EXPECT_EQ(length, 40 + 64 + rows * size);
        end = offset + length;

        EXPECT_EQ(Le32(bytes, offset), 40u);
        EXPECT_EQ(Le32(bytes, offset + 4), size);
        EXPECT_EQ(Le32(bytes, offset + 8), 2 * size) << "colour and mask";
        EXPECT_EQ(Le16(bytes, offset + 12), 1u);
        EXPECT_EQ(Le16(bytes, offset + 14), 4u);
        EXPECT_EQ(Le32(bytes, offset + 16), 0u) << "uncompressed";
        for (std::size_t c = 0; c < 16; ++c) {
            const std::size_t p = offset + 40 + 4 * c;
            EXPECT_EQ((Rgb{bytes.at(p + 2), bytes.at(p + 1), bytes.at(p)}), kStandardPalette[c])
                << "colour " << c;
        }
    }
    EXPECT_EQ(bytes.size(), end);
}

TEST_P(IconFileTest, MaskClearsTheCornersAndKeepsTheMiddle) {
    const auto bytes = ReadMedia(GetParam().file);
    for (std::size_t i = 0; i < GetParam().sizes.size(); ++i) {
        const IconImage image = Decode(bytes, 6 + 16 * i);
        const int last = image.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_FALSE(image.opaque(x, y)) << image.size << ": " << x << "," << y;
        const int middle = image.size / 2;
        // An even size has no single centre pixel, so either of the two middle columns will do.
        EXPECT_TRUE(image.opaque(middle, middle) || image.opaque(middle - 1, middle)) << image.size;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, IconFileTest, testing::ValuesIn(kIcons), [](const auto &info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

struct TurnCase {
    const char *file;
    Rgb fill;
    Rgb edge;
};

class TurnCursorTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnCursorTest, IsAFilledDiscWithOutlineAndInnerDots) {
    const IconImage image = Decode(ReadMedia(GetParam().file), 6);
    EXPECT_EQ(image.at(16, 16), GetParam().fill);
    // The disc spans rows 6 to 26 and columns 6 to 27, and nothing lies outside it.
    int top = 32, bottom = -1, left = 32, right = -1;
    int dots = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!image.opaque(x, y))
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
            EXPECT_TRUE(image.at(x, y) == GetParam().fill || image.at(x, y) == GetParam().edge);
            // Measured from the middle of the extent checked below: columns 6 to 27 give 16.5 and
            // rows 6 to 26 give 16. The four outline points tested further down lie 10 or more
            // away, so the ring from 5 to 9 does not count them as dots.
            const double d = std::hypot(x - 16.5, y - 16.0);
            if (d > 5 && d < 9 && image.at(x, y) == GetParam().edge)
                ++dots;
        }
    EXPECT_EQ(top, 6);
    EXPECT_EQ(bottom, 26);
    EXPECT_EQ(left, 6);
    EXPECT_EQ(right, 27);
    for (auto [x, y] : {std::pair{16, 6}, {16, 26}, {6, 16}, {27, 16}})
        EXPECT_EQ(image.at(x, y), GetParam().edge) << "outline at " << x << "," << y;
    EXPECT_GE(dots, 10) << "a dotted ring";
    // Dotted: no two ring pixels side by side.
    for (int y = 8; y < 25; ++y)
        for (int x = 8; x < 25; ++x)
            if (image.at(x, y) == GetParam().edge && image.at(x + 1, y) == GetParam().edge) {
                // Two edge pixels in a row may occur in the outline alone, judged by the left one
                // of the pair.
                EXPECT_GT(std::hypot(x - 16.5, y - 16.0), 9) << x << "," << y;
            }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, TurnCursorTest,
                         testing::Values(TurnCase{"red.ico", {255, 0, 0}, {128, 0, 0}},
                                         TurnCase{"yellow.ico", {255, 255, 0}, {128, 128, 0}}),
                         [](const auto &info) { return std::string(info.param.file, 3); });

constexpr Rgb kLight = {192, 192, 192};
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kMid = {128, 128, 128};

struct SlideCase {
    const char *file;
    bool pointsLeft;
};

class SlideCursorTest : public testing::TestWithParam<SlideCase> {};

// Column x is read as 31 - x when the arrow points right, so one set of numbers serves both
// directions. Mirroring leaves the rows alone, so light has to lie above black in both files.
TEST_P(SlideCursorTest, ThickArrowAcrossTheWholeWidth) {
    const IconImage image = Decode(ReadMedia(GetParam().file), 6);
    // Reads the drawing as if it pointed left.
    auto at = [&](int x, int y) { return image.at(GetParam().pointsLeft ? x : 31 - x, y); };
    auto opaque = [&](int x, int y) { return at(x, y) != kClear; };
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(opaque(0, y), y == 15 || y == 16) << "tip, row " << y;
    // The head grows from 2 rows at the tip to 26 here; at column 20 the shaft takes 10.
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(opaque(12, y), y >= 3 && y <= 28) << "back of the head, row " << y;
    for (int y = 0; y < 32; ++y) {
        EXPECT_EQ(opaque(20, y), y >= 11 && y <= 20) << "shaft, row " << y;
        EXPECT_EQ(opaque(31, y), y >= 11 && y <= 20) << "far end, row " << y;
    }
    EXPECT_EQ(at(6, 12), kLight);
    EXPECT_EQ(at(20, 15), kLight);
    EXPECT_EQ(at(20, 16), kBlack);
    EXPECT_EQ(at(6, 20), kBlack);
    EXPECT_EQ(at(31, 11), kMid) << "the bevelled end";
    EXPECT_EQ(at(31, 20), kMid);
}

TEST_P(SlideCursorTest, SmallImageIsTheSameArrowReduced) {
    const auto bytes = ReadMedia(GetParam().file);
    const IconImage big = Decode(bytes, 6);
    const IconImage small = Decode(bytes, 6 + 16);
    ASSERT_EQ(small.size, 16);
    int differences = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // A small pixel must be opaque if at least one pixel of its 2 x 2 block is. For a left
            // arrow, (0, 7) covers columns 0 and 1 of rows 14 and 15, and the tip in row 15 is
            // enough.
            bool any = false;
            for (int k = 0; k < 4; ++k)
                any = any || big.opaque(2 * x + k % 2, 2 * y + k / 2);
            differences += any != small.opaque(x, y);
        }
    EXPECT_EQ(differences, 0);
    const int tip = GetParam().pointsLeft ? 0 : 15;
    // Rows 15 and 16 of the large tip halve to 7 and 8.
    EXPECT_TRUE(small.opaque(tip, 7) || small.opaque(tip, 8));
    EXPECT_FALSE(small.opaque(tip, 2));
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SlideCursorTest,
                         testing::Values(SlideCase{"slide_left.ico", true},
                                         SlideCase{"slide_right.ico", false}),
                         [](const auto &info) { return info.param.pointsLeft ? "left" : "right"; });

TEST(LoudspeakerTest, YellowConeFacingRightWithGreyLines) {
    const IconImage image = Decode(ReadMedia("speaker.ico"), 6);
    int yellowLeft = 32, yellowRight = -1, greyRightOfCone = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (image.at(x, y) == Rgb{255, 255, 0}) {
                yellowLeft = std::min(yellowLeft, x);
                yellowRight = std::max(yellowRight, x);
            }
        }
    for (int y = 0; y < 32; ++y)
        for (int x = yellowRight + 1; x < 32; ++x)
            greyRightOfCone += image.at(x, y) == kMid;
    // Without this stop, an image with no yellow would send columns -1 and 32 into height, outside
    // the pixels.
    ASSERT_LT(yellowLeft, yellowRight);
    // The cone opens to the right: taller at its right end than at its left.
    auto height = [&](int x) {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            n += image.opaque(x, y);
        return n;
    };
    EXPECT_GT(height(yellowRight), height(yellowLeft));
    EXPECT_GE(greyRightOfCone, 10);
}

} // namespace
