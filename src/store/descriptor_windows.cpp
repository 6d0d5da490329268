#include "store/descriptor.h"

#include "store/store_error.h"
#include "store/windows_api.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace zorp::descriptor {

namespace {

// A folder does not open as a file there at all; the open says only that access is denied.
bool IsFolderPath(const std::string &path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

int Open(const std::string &path, Access access) {
    const int flags = access == Access::Append ? _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY
                                               : _O_RDONLY | _O_BINARY;
    return _open(path.c_str(), flags, _S_IREAD | _S_IWRITE);
}

std::error_code OpenError(const std::string &path) {
    if (errno == EACCES && IsFolderPath(path))
        return std::make_error_code(std::errc::is_a_directory);
    return LastSystemError();
}

bool StatusOf(int fd, Status &status) {
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0)
        return false;
    status.regular = (info.st_mode & _S_IFMT) == _S_IFREG;
    status.folder = (info.st_mode & _S_IFMT) == _S_IFDIR;
    status.size = info.st_size;
    return true;
}

long long Read(int fd, char *buffer, std::size_t size) {
    // _read returns its count as an int: a gibibyte at a time at most.
    const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    return _read(fd, buffer, chunk);
}

bool ReadByteAt(int fd, long long offset, char &byte) {
    return _lseeki64(fd, offset, SEEK_SET) >= 0 && _read(fd, &byte, 1) == 1;
}

long long Write(int fd, const char *bytes, std::size_t size) {
    return _write(fd, bytes, static_cast<unsigned>(size));
}

bool Flush(int fd) {
    return _commit(fd) == 0;
}

bool Close(int fd) {
    return _close(fd) == 0;
}

} // namespace zorp::descriptor
