#pragma once

#include <filesystem>
#include <string>

// What the Windows directory's shared part (windows_directory.cpp) and each system's part
// (windows_directory_posix.cpp, windows_directory_windows.cpp) give each other.
namespace zorp {

// The variable's value; empty where it is not set.
std::string EnvironmentValue(const char *name);

// The folder that holds each program's per-user configuration folder; this system's own.
// Empty when the user has none that is known, never relative.
std::filesystem::path ConfigBase();

} // namespace zorp
