#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// What the hostile files' test shares with each system's own hostiles
// (hostile_files_posix_test.cpp, hostile_files_windows_test.cpp).
namespace zorp::test {

// Something that is not a regular file, made in `folder`: its path, or nothing where this
// system cannot make it.
struct Hostile {
    const char *name;
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path &folder)> make;
};

// Those that this system makes its own way, or alone has.
const std::vector<Hostile> &SystemHostiles();

} // namespace zorp::test
