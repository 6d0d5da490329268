// 8-bit text from the game's files turned into Unicode.

#pragma once

#include <QString>
#include <string>

namespace zorp::ui {

// Text that the game's files hold in 8 bits (names in zorp.ini, titles and picture names in
// skins): UTF-8 where the bytes are valid UTF-8, else the Western code page of the game's home
// desktop (Windows-1252). The bytes themselves stay the text's identity, for paths above all;
// this is only how it is shown.
QString FromAnsi(const std::string &bytes);

// A path shown part by part, each part between separators read as FromAnsi does, so a folder
// in UTF-8 and a picture name from a skin in Windows-1252 both read right.
QString FromAnsiPath(const std::string &path);

} // namespace zorp::ui
