/*
 * Gives the store's own failures a std::error_category, so they travel in the same std::error_code
 * as system errors. make_error_code pairs the enum value with the one shared category, whose
 * message() later turns the number into text.
 */
#include "store/store_error.h"

#include <cerrno>
#include <string>

namespace zorp {

namespace {

class Category : public std::error_category {
public:
    const char *name() const noexcept override { return "zorp store"; }
    std::string message(int value) const override {
        switch (static_cast<StoreError>(value)) {
        case StoreError::NoWinDirLine:
            return "no windir= line";
        case StoreError::NotRegularFile:
            return "not a regular file";
        case StoreError::SettingsUnreadAtStartup:
            return "the settings could not be read at start-up";
        case StoreError::SettingsUnwritable:
            return "the settings file may not be changed";
        }
        return "unknown store error";
    }
};

} // namespace

const std::error_category &StoreCategory() {
    // Categories compare by address, so equal codes match only while every caller gets this same
    // object.
    static const Category category;
    return category;
}

std::error_code make_error_code(StoreError error) {
    return {static_cast<int>(error), StoreCategory()};
}

// Call it right after the failure, as later calls may overwrite errno.
std::error_code LastSystemError() {
    // A failure must never read as success, even where the call left no reason behind.
    if (errno == 0)
        return std::make_error_code(std::errc::io_error);
    return {errno, std::generic_category()};
}

} // namespace zorp
