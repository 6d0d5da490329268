#pragma once

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <filesystem>
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zorp::test {

namespace descriptors {
#ifdef _WIN32
inline int Dup(int fd) {
    return _dup(fd);
}
inline int Dup2(int from, int to) {
    return _dup2(from, to);
}
inline int Close(int fd) {
    return _close(fd);
}
inline int Number(std::FILE *file) {
    return _fileno(file);
}
#else
inline int Dup(int fd) {
    return dup(fd);
}
inline int Dup2(int from, int to) {
    return dup2(from, to);
}
inline int Close(int fd) {
    return close(fd);
}
inline int Number(std::FILE *file) {
    return fileno(file);
}
#endif
} // namespace descriptors

// Everything written to standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        std::fflush(stderr);
        saved_ = descriptors::Dup(2);
#ifdef _WIN32
        // A file of a known name, so that it can be read through a handle of its own.
        static int count = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("zorp-stderr-" + std::to_string(_getpid()) + "-" + std::to_string(++count)))
                    .string();
        file_ = std::fopen(path_.c_str(), "w+b");
#else
        file_ = std::tmpfile();
#endif
        descriptors::Dup2(descriptors::Number(file_), 2);
    }
    ~StandardErrorCapture() {
        Release();
#ifdef _WIN32
        std::remove(path_.c_str());
#endif
    }
    // What was written so far, while the capture goes on: read without moving the place
    // where standard error writes next.
    std::string Peek() {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        std::string text;
        char buffer[4096];
#ifdef _WIN32
        std::FILE *reader = std::fopen(path_.c_str(), "rb");
        if (!reader)
            return text;
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, reader)) > 0)
            text.append(buffer, n);
        std::fclose(reader);
#else
        ssize_t n;
        while ((n = pread(fileno(file_), buffer, sizeof buffer, static_cast<off_t>(text.size()))) >
               0)
            text.append(buffer, static_cast<std::size_t>(n));
#endif
        return text;
    }
    std::string Release() {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        descriptors::Dup2(saved_, 2);
        descriptors::Close(saved_);
        saved_ = -1;
        std::rewind(file_);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
            text_.append(buffer, n);
        std::fclose(file_);
        return text_;
    }

private:
    int saved_ = -1;
    std::FILE *file_ = nullptr;
    std::string text_;
#ifdef _WIN32
    std::string path_;
#endif
};

} // namespace zorp::test
