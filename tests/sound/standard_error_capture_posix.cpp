/*
 * Gives StandardErrorCapture its POSIX descriptor calls and a capture file that needs no name.
 */
#include "standard_error_capture.h"

#include <fcntl.h>
#include <unistd.h>

namespace zorp::test {

namespace descriptors {
int Dup(int fd) {
    return dup(fd);
}
int Dup2(int from, int to) {
    return dup2(from, to);
}
int Close(int fd) {
    return close(fd);
}
int Number(std::FILE *file) {
    return fileno(file);
}
} // namespace descriptors

std::FILE *OpenCaptureFile(std::string &) {
    return std::tmpfile();
}

std::string ReadCaptureFile(std::FILE *file, const std::string &) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    // pread leaves the file offset alone. The duplicated descriptor 2 shares that offset, so a
    // seek here would move where the next line lands.
    while ((n = pread(fileno(file), buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

} // namespace zorp::test
