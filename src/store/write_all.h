#pragma once

#include <string_view>
#include <system_error>

namespace zorp {

// Writes every byte to the open file `fd`, going on after short writes and interruptions.
[[nodiscard]] std::error_code WriteAll(int fd, std::string_view bytes);

} // namespace zorp
