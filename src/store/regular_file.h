#pragma once

#include "store/descriptor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zorp {

// A regular file, opened without blocking: a pipe, a device or a folder at the path is
// refused before a byte of it is read or written, so none of them can stall the game.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    [[nodiscard]] std::error_code OpenForReading(const std::string &path);
    // For adding to the end; a missing file is created empty.
    [[nodiscard]] std::error_code OpenForAppending(const std::string &path);

    // Up to `size` bytes; `count` is 0 only at the end of the file.
    [[nodiscard]] std::error_code Read(char *buffer, std::size_t size, std::size_t &count);
    // The next `size` bytes, fewer only where the file ends; a read for each piece the
    // system gives, so a whole piece of a regular file costs one.
    [[nodiscard]] std::error_code ReadBytes(std::size_t size, std::string &bytes);
    // The file's last byte; nothing when it is empty.
    [[nodiscard]] std::error_code LastByte(std::optional<char> &byte);
    [[nodiscard]] std::error_code Append(std::string_view bytes);

private:
    std::error_code Open(const std::string &path, descriptor::Access access);

    int fd_ = -1;
};

// The whole file; one of more than `maxBytes` fails with std::errc::file_too_large.
[[nodiscard]] std::error_code ReadRegularFile(const std::string &path, std::size_t maxBytes,
                                              std::string &bytes);

// The file's first `maxBytes` bytes, or all of a shorter one; the rest is never read.
[[nodiscard]] std::error_code ReadFileStart(const std::string &path, std::size_t maxBytes,
                                            std::string &bytes);

} // namespace zorp
