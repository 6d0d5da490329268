#pragma once

#include <filesystem>
#include <string>

namespace zorp {

// The store's paths are 8-bit text in the system's code page, the bytes the C library's file
// functions take. On Windows std::filesystem reads and writes narrow text in other encodings,
// so paths cross between the two here.
std::filesystem::path LocalPath(const std::string &text);

// The path as 8-bit text; characters that the code page lacks come out as "?".
std::string LocalText(const std::filesystem::path &path);

} // namespace zorp
