#pragma once

#include <cstdio>
#include <string>

namespace zorp::test {

// Standard error's descriptor and the capture's file, each system in its own way
// (standard_error_capture_posix.cpp, standard_error_capture_windows.cpp).
namespace descriptors {
int Dup(int fd);
int Dup2(int from, int to);
int Close(int fd);
int Number(std::FILE *file);
} // namespace descriptors

// A file open for writing and reading back; `path` is its name where reading it needs one,
// and stays empty elsewhere.
std::FILE *OpenCaptureFile(std::string &path);

// What the file holds so far, read without moving the place where it is written next.
std::string ReadCaptureFile(std::FILE *file, const std::string &path);

// The file's bytes from its current place to its end.
inline std::string ReadRest(std::FILE *file) {
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    return text;
}

// Everything written to standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        std::fflush(stderr);
        saved_ = descriptors::Dup(2);
        file_ = OpenCaptureFile(path_);
        descriptors::Dup2(descriptors::Number(file_), 2);
    }
    ~StandardErrorCapture() {
        Release();
        if (!path_.empty())
            std::remove(path_.c_str());
    }
    // What was written so far, while the capture goes on.
    std::string Peek() {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        return ReadCaptureFile(file_, path_);
    }
    std::string Release() {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        descriptors::Dup2(saved_, 2);
        descriptors::Close(saved_);
        saved_ = -1;
        std::rewind(file_);
        text_ += ReadRest(file_);
        std::fclose(file_);
        return text_;
    }

private:
    int saved_ = -1;
    std::FILE *file_ = nullptr;
    std::string text_;
    std::string path_;
};

} // namespace zorp::test
