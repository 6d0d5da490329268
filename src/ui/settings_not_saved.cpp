// What the players are told when zorp.ini could not be written.

#include "ui/settings_not_saved.h"

#include "store/settings_keeper.h"
#include "store/store_error.h"
#include "ui/text/local_text.h"
#include "ui/text/name_text.h"

#include <QDir>
#include <cstdio>

namespace zorp::ui {

// Picks the sentence by error code. The two StoreError cases quote the reason the keeper holds
// from start-up; for other codes the error's own message is the reason.
QString SettingsNotSavedText(const SettingsKeeper &keeper, const std::error_code &error) {
    const QString shownPath = QDir::toNativeSeparators(FromLocal(keeper.Path()));
    if (error == StoreError::SettingsUnreadAtStartup) {
        return QString("The settings were not saved: %1 could not be read at start-up (%2), so "
                       "it was left as it is.")
            .arg(shownPath, FromLocal(keeper.UnreadAtStartup().message()));
    }
    if (error == StoreError::SettingsUnwritable) {
        return QString("The settings were not saved: %1 cannot be written (%2), so it was left "
                       "as it is.")
            .arg(shownPath, FromLocal(keeper.RefusedAtStartup().message()));
    }
    // Both values go into one arg call, so a "%2" inside the path is not taken for the
    // placeholder.
    return QString("The settings could not be saved to %1: %2")
        .arg(shownPath, FromLocal(error.message()));
}

// Control characters are taken out of the finished text, so a line break in the path cannot split
// the message.
void ReportUnseen(const SettingsKeeper &keeper, const std::error_code &error) {
    if (error) {
        std::fprintf(
            stderr, "zorp: %s\n",
            WithoutControls(SettingsNotSavedText(keeper, error)).toLocal8Bit().constData());
    }
}

} // namespace zorp::ui
