// The skin reader on arbitrary bytes, checked against the layout read by hand: every field
// from its own bytes, a field cut off by the end of the file left unset, nothing after the
// last colour byte.
#include "input_file.h"
#include "store/skin_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

struct Cursor {
    const uint8_t *data;
    size_t size;
    size_t pos = 0;

    // A whole text, or nullopt when the file ends inside it (the bytes there go to `cut`).
    std::optional<std::string> Text(std::string &cut) {
        cut.clear();
        if (pos >= size)
            return std::nullopt;
        const size_t length = static_cast<size_t>(std::max(int(data[pos]) - 100, 0));
        ++pos;
        const size_t got = std::min(length, size - pos);
        cut.assign(reinterpret_cast<const char *>(data) + pos, got);
        pos += got;
        if (got < length)
            return std::nullopt;
        return cut;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using zorp::fuzz::Require;
    zorp::SkinFile skin;
    Require(!zorp::ReadSkinFile(zorp::fuzz::InputFile::Write(data, size), skin),
            "a file that exists is opened");

    Cursor in{data, size};
    std::string cut;
    const std::optional<std::string> title = in.Text(cut);
    Require(skin.title == cut, "the title is the bytes behind its length byte");

    std::array<std::optional<std::string>, 4> names;
    bool whole = title.has_value();
    for (std::optional<std::string> &name : names) {
        if (!whole)
            break;
        name = in.Text(cut);
        whole = name.has_value();
    }
    Require(skin.pictureNames == names, "picture names are set exactly when read whole");

    std::array<std::optional<int>, 6> colours;
    for (std::optional<int> &colour : colours) {
        if (!whole || in.pos >= size)
            break;
        colour = data[in.pos++];
    }
    Require(skin.colours == colours, "colours are the six bytes after the last name");
    return 0;
}
