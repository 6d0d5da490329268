// A name as zorp.ini holds it, shown without control characters.

#pragma once

#include <QString>
#include <string>

namespace zorp::ui {

// A name as zorp.ini holds it (see FromAnsi), shown without control characters.
QString NameFromFile(const std::string &bytes);

// The text without the characters a name drops (NameDrops); skin titles and the paths and
// texts printed from files lose them too.
QString WithoutControls(const QString &text);

} // namespace zorp::ui
