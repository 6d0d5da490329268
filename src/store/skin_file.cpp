#include "store/skin_file.h"

#include "store/store_error.h"

#include <algorithm>
#include <cstdio>

namespace zorp {

namespace {

// A text's length byte holds its length plus 100; 100 or less is an empty text.
constexpr int kLengthOffset = 100;

// An unbuffered stream, so every read takes from the file exactly the bytes asked for
// and nothing after the last field is ever read.
class RawFile {
public:
    explicit RawFile(const std::string &path) : file_(std::fopen(path.c_str(), "rb")) {
        if (file_)
            std::setvbuf(file_, nullptr, _IONBF, 0);
    }
    ~RawFile() {
        if (file_)
            std::fclose(file_);
    }
    RawFile(const RawFile &) = delete;
    RawFile &operator=(const RawFile &) = delete;

    bool IsOpen() const { return file_ != nullptr; }

    std::optional<int> ReadByte() {
        int byte = std::fgetc(file_);
        if (byte == EOF)
            return std::nullopt;
        return byte;
    }

    // A text behind its length byte; `whole` tells whether all of it was there.
    std::string ReadText(bool &whole) {
        whole = false;
        std::optional<int> lengthByte = ReadByte();
        if (!lengthByte)
            return {};
        std::string text(static_cast<std::size_t>(std::max(*lengthByte - kLengthOffset, 0)), '\0');
        std::size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), file_);
        whole = got == text.size();
        text.resize(got);
        return text;
    }

private:
    std::FILE *file_;
};

} // namespace

std::error_code ReadSkinFile(const std::string &path, SkinFile &skin) {
    RawFile file(path);
    if (!file.IsOpen())
        return LastSystemError();
    skin = SkinFile();

    bool whole = false;
    skin.title = file.ReadText(whole);
    if (!whole)
        return {};
    for (std::optional<std::string> &name : skin.pictureNames) {
        std::string text = file.ReadText(whole);
        if (!whole)
            return {};
        name = std::move(text);
    }
    for (std::optional<int> &colour : skin.colours) {
        colour = file.ReadByte();
        if (!colour)
            return {};
    }
    return {};
}

std::error_code ReadSkinTitle(const std::string &path, std::string &title) {
    RawFile file(path);
    if (!file.IsOpen())
        return LastSystemError();
    bool whole = false;
    title = file.ReadText(whole);
    return {};
}

std::string SkinFolder(const std::string &skinPath) {
    std::size_t last = skinPath.find_last_of("\\/");
    if (last == std::string::npos)
        return {};
    return skinPath.substr(0, last + 1);
}

std::string SkinPicturePath(const std::string &folder, const std::string &storedName) {
    std::string name = storedName;
#ifndef _WIN32
    std::replace(name.begin(), name.end(), '\\', '/');
#endif
    return folder + name + ".gif";
}

} // namespace zorp
