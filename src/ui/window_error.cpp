// The window's failures, reported as the store reports its own.

#include "ui/window_error.h"

#include <string>

namespace zorp::ui {

namespace {

class Category : public std::error_category {
public:
    const char *name() const noexcept override { return "zorp window"; }
    std::string message(int value) const override {
        switch (static_cast<WindowError>(value)) {
        case WindowError::NotAGifPicture:
            return "not a GIF picture that can be decoded";
        case WindowError::PictureTooBig:
            return "a picture too big to decode";
        }
        // Reached for a number outside the enum, such as 1, since an error code can carry any int.
        return "unknown window error";
    }
};

} // namespace

const std::error_category &WindowCategory() {
    // Error codes compare their categories by address, so the whole program must share this one
    // instance.
    static const Category category;
    return category;
}

// Found by argument-dependent lookup when a WindowError becomes a std::error_code. The enum has no
// 0, which would read as success.
std::error_code make_error_code(WindowError error) {
    return {static_cast<int>(error), WindowCategory()};
}

} // namespace zorp::ui
