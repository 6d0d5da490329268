// What the players are told when zorp.ini could not be written.

#pragma once

#include <QString>
#include <system_error>

namespace zorp {
class SettingsKeeper;
}

namespace zorp::ui {

// What the players are told when the keeper's write failed for this reason.
QString SettingsNotSavedText(const SettingsKeeper &keeper, const std::error_code &error);

// The one line on standard error that stands for a box when no one may read it; nothing for
// a write that did not fail.
void ReportUnseen(const SettingsKeeper &keeper, const std::error_code &error);

} // namespace zorp::ui
