#pragma once

#include <QString>
#include <string>

namespace zorp::ui {

// A name as zorp.ini holds it: UTF-8, or, from files of the game's home desktop, bytes of its
// Western code page (Windows-1252); shown without control characters.
QString NameFromFile(const std::string &bytes);

// A name never holds control characters: a line break in it would start a new setting line.
QString WithoutControls(const QString &text);

} // namespace zorp::ui
