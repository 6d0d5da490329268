// The stand-ins for the designed fonts.

#pragma once

#include <QFont>

namespace zorp::ui {

// The designed fonts are rarely on Linux, and fontconfig may answer a missing family with a
// symbol font; so each stands for the first installed family of its own list of look-alikes.
QFont ImpactFont(double pointSize);
QFont SansSerifFont(double pointSize, bool bold);

} // namespace zorp::ui
