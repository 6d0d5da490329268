#pragma once

#include <system_error>
#include <type_traits>

namespace zorp {

// The store's own reasons for a failure; the system's reasons come as they are. Every step
// of the store that can fail says so with a std::error_code, empty when all went well.
enum class StoreError {
    NoWinDirLine = 1,            // the boot file names no Windows directory
    NotRegularFile = 2,          // a pipe, a device or the like where a file should be
    SettingsUnreadAtStartup = 3, // zorp.ini was there at start-up but could not be read
    SettingsUnwritable = 4,      // zorp.ini is there but the player may not change it
};

const std::error_category &StoreCategory();
std::error_code make_error_code(StoreError error);

// The reason of the last failed system call.
std::error_code LastSystemError();

} // namespace zorp

template <> struct std::is_error_code_enum<zorp::StoreError> : std::true_type {};
