/*
 * Guards the settings file from start-up to the last save. The outcomes of start-up's append and
 * read decide whether later writes are let through, and Keep replaces the copy that Write saves.
 * One mutex covers all of this and is held through the file write itself, so Keep and the getters
 * wait for a save in progress.
 */
#include "store/settings_keeper.h"

#include "store/atomic_replace.h"
#include "store/settings_file.h"
#include "store/store_error.h"

namespace zorp {

void SettingsKeeper::ReadAtStartup(const std::string &winDir, Settings &settings) {
    const std::string iniPath = SettingsPath(winDir);
    // Any leftovers that stay cost only room.
    (void)RemoveStaleTemporaries(iniPath);
    const std::error_code banner = AppendBanner(iniPath);
    // A file that cannot be read leaves the settings as they came.
    const std::error_code read = ReadSettings(iniPath, settings);
    FoundAtStartup(winDir, banner, read);
}

void SettingsKeeper::FoundAtStartup(const std::string &winDir, const std::error_code &banner,
                                    const std::error_code &read) {
    const std::lock_guard lock(mutex_);
    winDir_ = winDir;
    unread_.clear();
    refused_.clear();
    // A missing file sets neither code, even when its banner was refused, so Write still tries to
    // create it.
    if (IsUnreadableFile(read)) {
        unread_ = read;
    } else if (!read && IsRefusedChange(banner)) {
        refused_ = banner;
    }
}

void SettingsKeeper::Keep(const Settings &settings) {
    const std::lock_guard lock(mutex_);
    kept_ = settings;
}

std::error_code SettingsKeeper::Write() {
    const std::lock_guard lock(mutex_);
    if (winDir_.empty()) {
        return {};
    }
    if (unread_) {
        return StoreError::SettingsUnreadAtStartup;
    }
    if (refused_) {
        return StoreError::SettingsUnwritable;
    }
    return WriteSettings(SettingsPath(winDir_), kept_);
}

void SettingsKeeper::WriteOnce(const std::function<void(const std::error_code &)> &report) {
    // Write has released the mutex before report runs, so report may call Path or the getters;
    // calling WriteOnce from it would deadlock.
    std::call_once(once_, [this, &report] { report(Write()); });
}

std::string SettingsKeeper::Path() const {
    const std::lock_guard lock(mutex_);
    return SettingsPath(winDir_);
}

std::error_code SettingsKeeper::UnreadAtStartup() const {
    const std::lock_guard lock(mutex_);
    return unread_;
}

std::error_code SettingsKeeper::RefusedAtStartup() const {
    const std::lock_guard lock(mutex_);
    return refused_;
}

} // namespace zorp
