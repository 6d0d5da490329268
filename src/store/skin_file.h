#pragma once

#include <array>
#include <optional>
#include <string>
#include <system_error>

namespace zorp {

// What a .zrp file held, as far as it could be read. A field that the file ended in the
// middle of stays unset, so a broken skin applies only what it really carries.
struct SkinFile {
    // The bytes of the title that the file holds, cut short where the file ends.
    std::string title;
    // Base names for `Row1`, `Row2`, `Row3` and the handles; set when read whole.
    std::array<std::optional<std::string>, 4> pictureNames;
    // Values for `RScroll`, `GScroll`, `Bscroll`, `RScroll2`, `GScroll2`, `BScroll2`.
    std::array<std::optional<int>, 6> colours;
};

// Reads the fields in order and stops after the last colour byte or where the file ends.
// A file that cannot be opened (anything but a regular file among them) gives its reason
// and leaves `skin` as it was. A file that ends early is no failure: what it lacks
// stays unset.
[[nodiscard]] std::error_code ReadSkinFile(const std::string &path, SkinFile &skin);

// Reads only the length byte and the title; a file that cannot be opened (anything but a
// regular file among them) gives its reason and leaves `title` as it was.
[[nodiscard]] std::error_code ReadSkinTitle(const std::string &path, std::string &title);

// The skin path up to and including its last "\" or "/"; empty when it has neither, so
// the pictures are looked for in the current folder.
std::string SkinFolder(const std::string &skinPath);

// The GIF file of a stored picture name. Where "/" separates folders, a "\" in the name
// is read as a separator too, so skins made on Windows load unchanged.
std::string SkinPicturePath(const std::string &folder, const std::string &storedName);

} // namespace zorp
