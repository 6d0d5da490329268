#pragma once

#include <cstddef>
#include <string>
#include <system_error>

// The C library's descriptor calls, which each system spells its own way: the store's
// files are opened, read, written and closed through here (descriptor_posix.cpp,
// descriptor_windows.cpp).
namespace zorp::descriptor {

enum class Access {
    Read,
    // Reading and adding to the end; a missing file is created empty.
    Append,
};

// A descriptor of the file at `path`, or -1 with errno set.
int Open(const std::string &path, Access access);

// Why the Open of `path` that has just failed did so.
std::error_code OpenError(const std::string &path);

struct Status {
    bool regular = false;
    bool folder = false;
    long long size = 0;
};

// What the open file is; false, with errno set, where that cannot be asked.
bool StatusOf(int fd, Status &status);

// Up to `size` bytes read on from the current place: how many, 0 at the end, or -1 with
// errno set.
long long Read(int fd, char *buffer, std::size_t size);

// The byte at `offset`; false, with errno set, where it cannot be read.
bool ReadByteAt(int fd, long long offset, char &byte);

// Some of `size` bytes written: how many, or -1 with errno set.
long long Write(int fd, const char *bytes, std::size_t size);

// What was written is on the disk when this returns true.
bool Flush(int fd);

bool Close(int fd);

} // namespace zorp::descriptor
