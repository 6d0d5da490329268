/*
 * Points file descriptor 2 at a temporary file, so that text from C, C++ or a library is caught
 * alike, until Release puts the old target back.
 */
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace zorp::test {

// Everything written to standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    ~StandardErrorCapture() { Release(); }
    // What was written so far, while the capture goes on.
    std::string Peek() {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        std::string text;
        char buffer[4096];
        ssize_t n;
        // pread leaves the file offset alone, which this descriptor shares with standard error;
        // moving it would misplace later writes.
        while ((n = pread(fileno(file_), buffer, sizeof buffer, static_cast<off_t>(text.size()))) >
               0)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    std::string Release() {
        // A negative saved_ marks a finished capture, so the destructor can call this again.
        if (saved_ < 0)
            return text_;
        // Buffered text must reach the file before the descriptor changes back.
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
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
};

} // namespace zorp::test
