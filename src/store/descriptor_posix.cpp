/*
 * Turns each store file operation into at most one POSIX call, never retried, so short counts and
 * interruptions reach the caller.
 */
#include "store/descriptor.h"

#include "store/store_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorp::descriptor {

int Open(const std::string &path, Access access) {
    // Without O_NONBLOCK a pipe would hold the open until a writer came.
    const int flags = access == Access::Append
                          ? O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC
                          : O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    // The mode counts only when O_CREAT makes the file, less the umask: 0666 under 022 gives 0644.
    return ::open(path.c_str(), flags, 0666);
}

std::error_code OpenError(const std::string &) {
    return LastSystemError();
}

bool StatusOf(int fd, Status &status) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    // A pipe or a device leaves both flags false.
    status.regular = S_ISREG(info.st_mode);
    status.folder = S_ISDIR(info.st_mode);
    status.size = info.st_size;
    return true;
}

long long Read(int fd, char *buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

bool ReadByteAt(int fd, long long offset, char &byte) {
    // pread leaves the descriptor's offset alone, so the next Read goes on where the last one
    // stopped.
    return ::pread(fd, &byte, 1, static_cast<off_t>(offset)) == 1;
}

long long Write(int fd, const char *bytes, std::size_t size) {
    // With O_APPEND the bytes go to the file's end, wherever reading had got to.
    return ::write(fd, bytes, size);
}

bool Flush(int fd) {
    return ::fsync(fd) == 0;
}

bool Close(int fd) {
    return ::close(fd) == 0;
}

} // namespace zorp::descriptor
