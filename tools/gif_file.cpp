/*
 * Encodes a raster of colour indices as a GIF through giflib. WriteGif opens the file, then puts
 * the screen, the transparency extension, the image descriptor and the rows, in the order the
 * format lays them down. Check turns a failed step into an exception, and the unique_ptr deleters
 * then release the file and the colour map.
 */
#include "gif_file.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace zorp::tools {

namespace {

void Check(int result, GifFileType *gif, const std::string &path) {
    if (result == GIF_OK)
        return;
    // GifErrorString gives null for a code it does not know, and a null must not reach
    // std::string.
    const std::string message = GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "?";
    throw std::runtime_error(path + ": " + message);
}

// giflib writes the rows in the order it is given them, so an interlaced image
// must be fed pass by pass.
std::vector<int> InterlacedRows(int height) {
    // A height of 10 gives 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9: each row exactly once.
    std::vector<int> rows;
    constexpr int start[] = {0, 4, 2, 1};
    constexpr int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            rows.push_back(y);
    return rows;
}

struct GifCloser {
    void operator()(GifFileType *gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

} // namespace

void WriteGif(const std::string &path, const Raster &raster, const std::array<Rgb, 16> &table) {
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = GifColorType{table[i].r, table[i].g, table[i].b};
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(16, colours));

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpenFileName(path.c_str(), false, &error));
    if (!gif || !map)
        throw std::runtime_error(path + ": cannot open for writing");
    // The control extension belongs to GIF89a, and the version goes out with the screen
    // descriptor, so it must be set before that.
    EGifSetGifVersion(gif.get(), true);
    Check(EGifPutScreenDesc(gif.get(), raster.width, raster.height, 8, 0, map.get()), gif.get(),
          path);

    // Entry 0 transparent, no delay, no disposal.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = 0;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, extension), gif.get(), path);

    Check(EGifPutImageDesc(gif.get(), 0, 0, raster.width, raster.height, true, nullptr), gif.get(),
          path);
    // EGifPutLine takes a non-const pointer, so each row is copied out of the const raster.
    std::vector<GifPixelType> line(static_cast<std::size_t>(raster.width));
    for (int y : InterlacedRows(raster.height)) {
        for (int x = 0; x < raster.width; ++x)
            line[static_cast<std::size_t>(x)] = raster.at(x, y);
        Check(EGifPutLine(gif.get(), line.data(), raster.width), gif.get(), path);
    }

    // Ownership is given up first, so GifCloser cannot close the file a second time when the throw
    // below unwinds.
    GifFileType *raw = gif.release();
    if (EGifCloseFile(raw, &error) != GIF_OK)
        throw std::runtime_error(path + ": cannot finish writing");
}

} // namespace zorp::tools
