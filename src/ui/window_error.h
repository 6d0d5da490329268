// The window's failures, reported as the store reports its own.

#pragma once

#include <system_error>
#include <type_traits>

namespace zorp::ui {

// Every step of the window that can fail says so the way the store does: with a
// std::error_code, empty when all went well. The store's and the system's reasons come as they
// are; these are the window's own.
enum class WindowError {
    NotAGifPicture = 2, // a skin picture that does not decode as a GIF
    PictureTooBig = 3,  // a skin picture that would decode to more than it may take
};

const std::error_category &WindowCategory();
std::error_code make_error_code(WindowError error);

} // namespace zorp::ui

template <> struct std::is_error_code_enum<zorp::ui::WindowError> : std::true_type {};
