/*
 * Reads and appends to files through a descriptor that each RegularFile owns and closes. Open
 * checks the descriptor's type before it goes into `fd_`, so the other methods need a successful
 * open first. Read retries interrupted calls, and ReadBytes and the path-based helpers build on
 * it. ReadRegularFile and ReadFileStart share ReadUpTo and differ only in how they treat a file
 * that goes on past the limit.
 */
#include "store/regular_file.h"

#include "store/descriptor.h"
#include "store/store_error.h"
#include "store/write_all.h"

#include <algorithm>
#include <cerrno>

namespace zorp {

namespace {

// `size` is set whenever the status could be had, even if the answer is false.
bool IsRegular(int fd, long long &size) {
    descriptor::Status status;
    if (!descriptor::StatusOf(fd, status))
        return false;
    size = status.size;
    return status.regular;
}

bool IsFolder(int fd) {
    descriptor::Status status;
    return descriptor::StatusOf(fd, status) && status.folder;
}

void CloseDescriptor(int fd) {
    // Nothing was written through a descriptor that is closed here unasked; its close
    // can lose nothing.
    (void)descriptor::Close(fd);
}

// Reads at most one byte past `maxBytes`, which only tells that the file goes on.
std::error_code ReadUpTo(const std::string &path, std::size_t maxBytes, std::string &bytes,
                         bool &more) {
    RegularFile file;
    if (std::error_code error = file.OpenForReading(path))
        return error;
    std::string read;
    char buffer[16384];
    while (read.size() <= maxBytes) {
        // With `maxBytes` 20000 and full reads, the loop asks for 16384 bytes and then 3617, so it
        // stops at 20001 and knows that the file is too long.
        const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - read.size());
        std::size_t count = 0;
        if (std::error_code error = file.Read(buffer, wanted, count))
            return error;
        if (count == 0)
            break;
        read.append(buffer, count);
    }
    more = read.size() > maxBytes;
    if (more)
        read.resize(maxBytes);
    // Handed over only here, so a read that fails midway leaves `bytes` as it was.
    bytes = std::move(read);
    return {};
}

} // namespace

RegularFile::~RegularFile() {
    if (fd_ >= 0)
        CloseDescriptor(fd_);
}

std::error_code RegularFile::Open(const std::string &path, descriptor::Access access) {
    // The earlier file is let go first, so a failed reopening leaves the object closed rather than
    // on its old file.
    if (fd_ >= 0) {
        CloseDescriptor(fd_);
        fd_ = -1;
    }
    int fd = descriptor::Open(path, access);
    if (fd < 0)
        return descriptor::OpenError(path);
    long long size = 0;
    if (!IsRegular(fd, size)) {
        // Asked before the close, after which the descriptor can tell nothing more.
        const bool folder = IsFolder(fd);
        CloseDescriptor(fd);
        return folder ? std::make_error_code(std::errc::is_a_directory)
                      : make_error_code(StoreError::NotRegularFile);
    }
    fd_ = fd;
    return {};
}

std::error_code RegularFile::OpenForReading(const std::string &path) {
    return Open(path, descriptor::Access::Read);
}

std::error_code RegularFile::OpenForAppending(const std::string &path) {
    return Open(path, descriptor::Access::Append);
}

std::error_code RegularFile::Read(char *buffer, std::size_t size, std::size_t &count) {
    count = 0;
    for (;;) {
        const long long got = descriptor::Read(fd_, buffer, size);
        if (got >= 0) {
            count = static_cast<std::size_t>(got);
            return {};
        }
        // A signal can interrupt the call before it reads anything; that is no failure, so the
        // read is tried again.
        if (errno != EINTR)
            return LastSystemError();
    }
}

std::error_code RegularFile::ReadBytes(std::size_t size, std::string &bytes) {
    std::string read(size, '\0');
    std::size_t got = 0;
    // One read may give less than asked: for `size` 10, a read of 4 bytes is followed by one for
    // the other 6, placed at offset 4.
    while (got < size) {
        std::size_t count = 0;
        if (std::error_code error = Read(read.data() + got, size - got, count))
            return error;
        if (count == 0)
            break;
        got += count;
    }
    read.resize(got);
    bytes = std::move(read);
    return {};
}

std::error_code RegularFile::LastByte(std::optional<char> &byte) {
    byte.reset();
    long long size = 0;
    if (!IsRegular(fd_, size))
        return LastSystemError();
    if (size == 0)
        return {};
    char last = 0;
    // Offsets start at 0, so the last byte of a 5-byte file is at 4. The empty file has returned
    // already, which keeps the offset from being -1.
    if (!descriptor::ReadByteAt(fd_, size - 1, last))
        return LastSystemError();
    byte = last;
    return {};
}

std::error_code RegularFile::Append(std::string_view bytes) {
    return WriteAll(fd_, bytes);
}

std::error_code ReadRegularFile(const std::string &path, std::size_t maxBytes, std::string &bytes) {
    std::string read;
    bool more = false;
    if (std::error_code error = ReadUpTo(path, maxBytes, read, more))
        return error;
    // Tested before the move, so a file over the limit leaves `bytes` untouched instead of cut
    // short.
    if (more)
        return std::make_error_code(std::errc::file_too_large);
    bytes = std::move(read);
    return {};
}

std::error_code ReadFileStart(const std::string &path, std::size_t maxBytes, std::string &bytes) {
    bool more = false;
    return ReadUpTo(path, maxBytes, bytes, more);
}

} // namespace zorp
