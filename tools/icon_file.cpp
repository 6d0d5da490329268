/*
 * Builds an icon file in memory and hands it to WriteBytes. Each image becomes a complete bitmap
 * first, because the directory at the front must state every bitmap's size and offset. The
 * directory entries and the bitmaps then follow in the same order, which is what keeps the offsets
 * true.
 */
#include "icon_file.h"

#include "byte_writer.h"

namespace zorp::tools {

namespace {

// The order must match the Colour enum, whose values are used as indices into this table.
constexpr Rgb kPalette[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                              {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// Rounds a row up to whole 32-bit words: 16 pixels of 1 bit give (16 + 31) / 32 * 4 = 4 bytes, 32
// pixels of 4 bits give 16.
std::size_t RowBytes(int width, int bits) {
    return static_cast<std::size_t>((width * bits + 31) / 32 * 4);
}

// The bitmap of one image: header, palette, colour rows and mask rows, both bottom-up.
std::vector<std::uint8_t> ImageBytes(const IconImage &image) {
    const std::size_t colourRow = RowBytes(image.width, 4);
    const std::size_t maskRow = RowBytes(image.width, 1);
    std::vector<std::uint8_t> out;
    // The header's own size: three 4-byte fields, two of 2 bytes and six more of 4 bytes.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(image.width));
    Put32(out, static_cast<std::uint32_t>(image.height * 2)); // colour and mask together
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>((colourRow + maskRow) * image.height));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    // Palette entries are stored blue first, with a fourth byte of 0.
    for (const Rgb &c : kPalette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < image.width; ++x) {
            // Clear is 0xff and would spill over both pixels of the byte. Black also adds nothing
            // where the mask keeps the background.
            const std::uint8_t colour =
                image.at(x, y) == Clear ? std::uint8_t{Black} : image.at(x, y);
            // Two pixels share a byte, the left one in the high half.
            row[static_cast<std::size_t>(x / 2)] |= (x % 2 == 0) ? colour << 4 : colour;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        // A set bit means transparent, leftmost pixel in the highest bit: x = 10 sets 0x20 in byte
        // 1.
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) == Clear)
                row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> IconBytes(const std::vector<IconImage> &images) {
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1); // an icon, not a cursor
    Put16(out, static_cast<std::uint32_t>(images.size()));
    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (const IconImage &image : images)
        bitmaps.push_back(ImageBytes(image));
    // Two images put the first bitmap at 6 + 32 = 38. If it is 32 x 32 it takes 40 + 64 + 640 =
    // 744 bytes, so the second starts at 782.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // One byte holds the size, so 256 wraps to 0, which the format reads as 256.
        out.push_back(static_cast<std::uint8_t>(images[i].width));
        out.push_back(static_cast<std::uint8_t>(images[i].height));
        out.push_back(16); // colours
        out.push_back(0);
        Put16(out, 1); // planes
        Put16(out, 4); // bits per pixel
        Put32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const auto &bitmap : bitmaps)
        out.insert(out.end(), bitmap.begin(), bitmap.end());
    return out;
}

void WriteIcon(const std::string &path, const std::vector<IconImage> &images) {
    WriteBytes(path, IconBytes(images));
}

} // namespace zorp::tools
