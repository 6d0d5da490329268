#include "store/atomic_replace.h"

#include "store/store_error.h"

#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zorp {

namespace {

#ifdef _WIN32
int CurrentProcessId() {
    return _getpid();
}
#else
int CurrentProcessId() {
    return static_cast<int>(getpid());
}
#endif

// Creates a new file next to the target; a name left by an earlier crash is skipped.
std::error_code CreateTemporary(const std::string &path, std::string &tmpPath, int &fd) {
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = path + "." + std::to_string(CurrentProcessId()) + "." + std::to_string(attempt) +
                  ".tmp";
#ifdef _WIN32
        fd = _open(tmpPath.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                   _S_IREAD | _S_IWRITE);
#else
        fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
        if (fd >= 0)
            return {};
        error = LastSystemError();
        if (error != std::errc::file_exists)
            return error;
    }
    return error;
}

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
#ifdef _WIN32
        int written = _write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
#else
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
#endif
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastSystemError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// The data must be on the disk before the rename makes it the target.
std::error_code FlushToDisk(int fd) {
#ifdef _WIN32
    return _commit(fd) == 0 ? std::error_code() : LastSystemError();
#else
    return ::fsync(fd) == 0 ? std::error_code() : LastSystemError();
#endif
}

std::error_code CloseFile(int fd) {
#ifdef _WIN32
    return _close(fd) == 0 ? std::error_code() : LastSystemError();
#else
    return ::close(fd) == 0 ? std::error_code() : LastSystemError();
#endif
}

std::error_code RenameOver(const std::string &from, const std::string &to) {
#ifdef _WIN32
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastSystemError();
#endif
}

// Tidying up after a failure that is already being reported; a second reason adds nothing.
void RemoveTemporary(const std::string &tmpPath) {
    std::error_code ignored;
    std::filesystem::remove(tmpPath, ignored);
}

// Makes the rename itself survive a power cut; the new file is complete either way, so a
// folder that cannot be flushed is no failure of the replace.
void FlushFolder([[maybe_unused]] const std::string &path) {
#ifndef _WIN32
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    (void)::close(fd);
#endif
}

} // namespace

std::error_code ReplaceAtomically(const std::string &path, std::string_view bytes) {
    std::string tmpPath;
    int fd = -1;
    if (std::error_code error = CreateTemporary(path, tmpPath, fd))
        return error;

    std::error_code error = WriteAll(fd, bytes);
    if (!error)
        error = FlushToDisk(fd);
    std::error_code closeError = CloseFile(fd);
    if (!error)
        error = closeError;
    if (!error)
        error = RenameOver(tmpPath, path);
    if (error) {
        RemoveTemporary(tmpPath);
        return error;
    }
    FlushFolder(path);
    return {};
}

} // namespace zorp
