#pragma once

#include <QString>
#include <string>

namespace zorp::ui {

// A name as zorp.ini holds it (see FromAnsi), shown without control characters.
QString NameFromFile(const std::string &bytes);

// A name never holds control characters: a line break in it would start a new setting line,
// and a bidirectional override could reverse the status line around it.
QString WithoutControls(const QString &text);

} // namespace zorp::ui
