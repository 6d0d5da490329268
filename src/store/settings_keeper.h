#pragma once

#include "store/settings.h"

#include <functional>
#include <mutex>
#include <string>
#include <system_error>

namespace zorp {

// zorp.ini between start-up and the end: the settings as the controls last showed them, and
// whether the file found at start-up is the user's to keep. Any thread may write it.
class SettingsKeeper {
public:
    // Start-up's steps on zorp.ini in `winDir`, which ends in a separator: leftovers of a
    // killed save removed, the banner appended, and the file read into `settings`.
    void ReadAtStartup(const std::string &winDir, Settings &settings);
    // What start-up's banner append and read gave: a file that was there but could not be
    // read, or whose banner was refused, is then not written over.
    void FoundAtStartup(const std::string &winDir, const std::error_code &banner,
                        const std::error_code &read);

    // The settings a write puts into the file.
    void Keep(const Settings &settings);
    // Writes the kept copy; empty when written or when no settings folder is known. Two
    // writes wait for each other.
    [[nodiscard]] std::error_code Write();
    // Writes once however many threads ask, and hands the outcome to `report`; the others
    // return only when that is done.
    void WriteOnce(const std::function<void(const std::error_code &)> &report);

    // zorp.ini's path.
    std::string Path() const;
    // Why the file found at start-up could not be read, or its banner was refused; empty
    // when it was not so.
    std::error_code UnreadAtStartup() const;
    std::error_code RefusedAtStartup() const;

private:
    mutable std::mutex mutex_;
    // Empty when no settings folder is known: then nothing is written.
    std::string winDir_;
    std::error_code unread_;
    std::error_code refused_;
    Settings kept_;
    std::once_flag once_;
};

} // namespace zorp
