#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// What the replace's shared part (atomic_replace.cpp) and each system's part
// (atomic_replace_posix.cpp, atomic_replace_windows.cpp) give each other.
namespace zorp::replace {

// Where the target lies: its folder and its name in that folder.
struct Place {
    std::string folder;
    std::string name;
};

Place PlaceOf(const std::string &path);

// Creates the first free temporary name of `name` with `open`, which returns a descriptor
// or -1; a name left by an earlier crash is skipped.
std::error_code CreateTemporary(const std::string &name, std::string &tmpName, int &fd,
                                const std::function<int(const std::string &tmpName)> &open);

// The data must be on the disk before the rename makes it the target.
std::error_code FlushAndClose(int fd);

// Each system's own.

int CurrentProcessId();
bool ProcessHasEnded(int pid);
// The place of the last folder separator in `path`, or npos.
std::size_t LastSeparator(const std::string &path);
// The file that a replace of `path` writes: where a link at `path` leads, where links count.
std::string Target(const std::string &path, std::error_code &error);
std::error_code Replace(const std::string &path, std::string_view bytes);

} // namespace zorp::replace
