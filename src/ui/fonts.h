#pragma once

#include <QFont>

namespace zorp::ui {

// The designed fonts are rarely on Linux, and fontconfig may answer a missing family with a
// symbol font; so each asks for its family first and then for free look-alikes by name.
QFont ImpactFont(double pointSize);
QFont SansSerifFont(double pointSize, bool bold);

} // namespace zorp::ui
