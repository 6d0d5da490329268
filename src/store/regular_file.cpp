#include "store/regular_file.h"

#include "store/store_error.h"
#include "store/write_all.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zorp {

namespace {

#ifdef _WIN32
constexpr int kReadFlags = _O_RDONLY | _O_BINARY;
constexpr int kAppendFlags = _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY;

int OpenPath(const std::string &path, int flags) {
    return _open(path.c_str(), flags, _S_IREAD | _S_IWRITE);
}

bool IsRegular(int fd, long long &size) {
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0)
        return false;
    size = info.st_size;
    return (info.st_mode & _S_IFMT) == _S_IFREG;
}

bool IsFolder(int fd) {
    struct _stat64 info {};
    return _fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR;
}
#else
// Without O_NONBLOCK a pipe would hold the open until a writer came.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
constexpr int kAppendFlags = O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC;

int OpenPath(const std::string &path, int flags) {
    return ::open(path.c_str(), flags, 0666);
}

bool IsRegular(int fd, long long &size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    size = info.st_size;
    return S_ISREG(info.st_mode);
}

bool IsFolder(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}
#endif

void CloseDescriptor(int fd) {
    // Nothing was written through a descriptor that is closed here unasked; its close
    // can lose nothing.
#ifdef _WIN32
    (void)_close(fd);
#else
    (void)::close(fd);
#endif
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
    bytes = std::move(read);
    return {};
}

} // namespace

RegularFile::~RegularFile() {
    if (fd_ >= 0)
        CloseDescriptor(fd_);
}

std::error_code RegularFile::Open(const std::string &path, int flags) {
    if (fd_ >= 0) {
        CloseDescriptor(fd_);
        fd_ = -1;
    }
    int fd = OpenPath(path, flags);
    if (fd < 0)
        return LastSystemError();
    long long size = 0;
    if (!IsRegular(fd, size)) {
        const bool folder = IsFolder(fd);
        CloseDescriptor(fd);
        return folder ? std::make_error_code(std::errc::is_a_directory)
                      : make_error_code(StoreError::NotRegularFile);
    }
    fd_ = fd;
    return {};
}

std::error_code RegularFile::OpenForReading(const std::string &path) {
    return Open(path, kReadFlags);
}

std::error_code RegularFile::OpenForAppending(const std::string &path) {
    return Open(path, kAppendFlags);
}

std::error_code RegularFile::Read(char *buffer, std::size_t size, std::size_t &count) {
    count = 0;
    for (;;) {
#ifdef _WIN32
        const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
        const int got = _read(fd_, buffer, chunk);
#else
        const ssize_t got = ::read(fd_, buffer, size);
#endif
        if (got >= 0) {
            count = static_cast<std::size_t>(got);
            return {};
        }
        if (errno != EINTR)
            return LastSystemError();
    }
}

std::error_code RegularFile::LastByte(std::optional<char> &byte) {
    byte.reset();
    long long size = 0;
    if (!IsRegular(fd_, size))
        return LastSystemError();
    if (size == 0)
        return {};
    char last = 0;
#ifdef _WIN32
    if (_lseeki64(fd_, size - 1, SEEK_SET) < 0 || _read(fd_, &last, 1) != 1)
        return LastSystemError();
#else
    if (::pread(fd_, &last, 1, static_cast<off_t>(size - 1)) != 1)
        return LastSystemError();
#endif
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
