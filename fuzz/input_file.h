#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace zorp::fuzz {

// The readers take paths, so each input goes through one file that the process keeps and
// rewrites. Its name is removed at once and the file reached through its descriptor, so a
// fuzzer that stops at a crash leaves nothing behind.
class InputFile {
public:
    static const std::string &Write(const uint8_t *data, size_t size) {
        static InputFile file;
        file.Replace(data, size);
        return file.path_;
    }

private:
    InputFile() {
        std::string pattern = Folder() + "/zorp-fuzz-XXXXXX";
        fd_ = ::mkstemp(pattern.data());
        if (fd_ < 0) {
            std::perror("mkstemp");
            std::abort();
        }
        ::unlink(pattern.c_str());
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~InputFile() { ::close(fd_); }

    // A folder in memory where there is one: a disk makes every input ten times slower.
    static std::string Folder() {
        if (const char *tmp = std::getenv("TMPDIR"); tmp && *tmp)
            return tmp;
        return ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    }

    void Replace(const uint8_t *data, size_t size) {
        if (::ftruncate(fd_, 0) != 0 ||
            ::pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size)) {
            std::perror("writing the fuzz input");
            std::abort();
        }
    }

    int fd_ = -1;
    std::string path_;
};

// A broken property is a finding, reported like a crash with the input that caused it.
inline void Require(bool holds, const char *what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace zorp::fuzz
