#include "store/skin_file.h"

#include "store/regular_file.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace zorp {

namespace {

// A text's length byte holds its length plus 100; 100 or less is an empty text.
constexpr int kLengthOffset = 100;
constexpr std::size_t kLongestText = 255 - kLengthOffset;
// Five texts with their length bytes and six colour bytes: nothing after them is read.
constexpr std::size_t kLongestSkin = 5 * (1 + kLongestText) + 6;

// The fields of a skin, taken in order from the bytes read.
class Fields {
public:
    explicit Fields(std::string_view bytes) : bytes_(bytes) {}

    std::optional<int> Byte() {
        if (bytes_.empty())
            return std::nullopt;
        const int byte = static_cast<unsigned char>(bytes_.front());
        bytes_.remove_prefix(1);
        return byte;
    }

    // A text behind its length byte; `whole` tells whether all of it was there.
    std::string Text(bool &whole) {
        whole = false;
        std::optional<int> lengthByte = Byte();
        if (!lengthByte)
            return {};
        const std::size_t length =
            static_cast<std::size_t>(std::max(*lengthByte - kLengthOffset, 0));
        const std::string_view text = bytes_.substr(0, length);
        bytes_.remove_prefix(text.size());
        whole = text.size() == length;
        return std::string(text);
    }

private:
    std::string_view bytes_;
};

} // namespace

std::error_code ReadSkinFile(const std::string &path, SkinFile &skin) {
    std::string bytes;
    if (std::error_code error = ReadFileStart(path, kLongestSkin, bytes))
        return error;
    skin = SkinFile();
    Fields fields(bytes);

    bool whole = false;
    skin.title = fields.Text(whole);
    if (!whole)
        return {};
    for (std::optional<std::string> &name : skin.pictureNames) {
        std::string text = fields.Text(whole);
        if (!whole)
            return {};
        name = std::move(text);
    }
    for (std::optional<int> &colour : skin.colours) {
        colour = fields.Byte();
        if (!colour)
            return {};
    }
    return {};
}

std::error_code ReadSkinTitle(const std::string &path, std::string &title) {
    // The length byte, then exactly the title: a folder of thousands of skins costs each file
    // its open, the regular-file check, two reads and its close.
    RegularFile file;
    if (std::error_code error = file.OpenForReading(path))
        return error;
    std::string lengthByte;
    if (std::error_code error = file.ReadBytes(1, lengthByte))
        return error;
    std::string text;
    const int length =
        lengthByte.empty() ? 0 : static_cast<unsigned char>(lengthByte[0]) - kLengthOffset;
    if (length > 0) {
        if (std::error_code error = file.ReadBytes(static_cast<std::size_t>(length), text))
            return error;
    }
    title = std::move(text);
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
    if constexpr (std::filesystem::path::preferred_separator == '/')
        std::replace(name.begin(), name.end(), '\\', '/');
    return folder + name + ".gif";
}

} // namespace zorp
