#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace zorp {

// Replaces the file at `path` with `bytes`. The new file is written beside the old one,
// flushed to the disk and renamed over it, so a failure at any point leaves the old file
// as it was and no temporary file behind.
[[nodiscard]] std::error_code ReplaceAtomically(const std::string &path, std::string_view bytes);

} // namespace zorp
