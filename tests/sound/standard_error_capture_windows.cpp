#include "standard_error_capture.h"

#include <filesystem>
#include <io.h>
#include <process.h>

namespace zorp::test {

namespace descriptors {
int Dup(int fd) {
    return _dup(fd);
}
int Dup2(int from, int to) {
    return _dup2(from, to);
}
int Close(int fd) {
    return _close(fd);
}
int Number(std::FILE *file) {
    return _fileno(file);
}
} // namespace descriptors

// A file of a known name, so that it can be read through a handle of its own.
std::FILE *OpenCaptureFile(std::string &path) {
    static int count = 0;
    path = (std::filesystem::temp_directory_path() /
            ("zorp-stderr-" + std::to_string(_getpid()) + "-" + std::to_string(++count)))
               .string();
    return std::fopen(path.c_str(), "w+b");
}

std::string ReadCaptureFile(std::FILE *, const std::string &path) {
    std::FILE *reader = std::fopen(path.c_str(), "rb");
    if (!reader)
        return {};
    std::string text = ReadRest(reader);
    std::fclose(reader);
    return text;
}

} // namespace zorp::test
