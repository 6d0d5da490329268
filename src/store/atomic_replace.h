#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace zorp {

// Replaces the file at `path` with `bytes`. The new file is written beside the old one,
// flushed to the disk and renamed over it, so a failure at any point leaves the old file
// as it was and no temporary file behind. A symbolic link at `path` stays and its target
// is replaced; the old file's permissions (and owner, where allowed) carry over; a
// missing folder is created. Anything but a regular file at the target is not replaced.
[[nodiscard]] std::error_code ReplaceAtomically(const std::string &path, std::string_view bytes);

// Removes the temporary files that a replace of `path` killed half-way left beside its
// target: only names of the replace's own pattern, and only where the process that made
// the file has ended or the file is an hour old, so a save running now is never touched.
[[nodiscard]] std::error_code RemoveStaleTemporaries(const std::string &path);

} // namespace zorp
