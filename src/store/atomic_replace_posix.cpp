#include "store/atomic_replace_platform.h"

#include "store/store_error.h"
#include "store/write_all.h"

#include <cerrno>
#include <climits>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorp::replace {

namespace {

namespace fs = std::filesystem;

// The folder, kept open so that the temporary file and the rename are named relative to
// it: a target near the system's longest path still gets a temporary name beside it.
class Folder {
public:
    ~Folder() {
        if (fd_ >= 0)
            (void)::close(fd_);
    }

    std::error_code Open(const std::string &path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0 || errno != ENOENT)
            return fd_ >= 0 ? std::error_code() : LastSystemError();
        // The folder removed while the game ran is made again, so the settings are not lost.
        std::error_code error;
        fs::create_directories(path, error);
        if (error)
            return error;
        fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return fd_ >= 0 ? std::error_code() : LastSystemError();
    }

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// A private file stays private, and a shared one shared.
std::error_code KeepOwnerAndMode(int fd, const struct stat &old) {
    // Only the super-user may give a file away; anyone else keeps it as their own, so a
    // refusal here is no failure.
    [[maybe_unused]] const int given = ::fchown(fd, old.st_uid, old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? std::error_code() : LastSystemError();
}

} // namespace

int CurrentProcessId() {
    return static_cast<int>(getpid());
}

bool ProcessHasEnded(int pid) {
    return pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH);
}

std::size_t LastSeparator(const std::string &path) {
    return path.rfind('/');
}

// The path that a chain of symbolic links at `path` ends in: the path itself when it is
// no link. A link to a missing file ends there, where the replace then creates it.
std::string Target(const std::string &path, std::error_code &error) {
    std::string target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length < 0) {
            error = LastSystemError();
            return target;
        }
        if (static_cast<std::size_t>(length) == link.size()) {
            error = std::make_error_code(std::errc::filename_too_long);
            return target;
        }
        link.resize(static_cast<std::size_t>(length));
        target = link.front() == '/' ? link : PlaceOf(target).folder + "/" + link;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return target;
}

std::error_code Replace(const std::string &path, std::string_view bytes) {
    std::error_code error;
    const Place place = PlaceOf(Target(path, error));
    if (error)
        return error;
    Folder folder;
    if ((error = folder.Open(place.folder)))
        return error;

    struct stat old {};
    const bool exists = ::fstatat(folder.fd(), place.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return LastSystemError();
    if (exists && S_ISDIR(old.st_mode))
        return std::make_error_code(std::errc::is_a_directory);
    if (exists && !S_ISREG(old.st_mode))
        return StoreError::NotRegularFile;

    std::string tmpName;
    int fd = -1;
    const mode_t mode = exists ? 0600 : 0666;
    error = CreateTemporary(place.name, tmpName, fd, [&folder, mode](const std::string &tmp) {
        return ::openat(folder.fd(), tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    });
    if (error)
        return error;
    if (exists)
        error = KeepOwnerAndMode(fd, old);
    if (!error)
        error = WriteAll(fd, bytes);
    const std::error_code closeError = FlushAndClose(fd);
    if (!error)
        error = closeError;
    if (!error && ::renameat(folder.fd(), tmpName.c_str(), folder.fd(), place.name.c_str()) != 0)
        error = LastSystemError();
    if (error) {
        // Tidying up after a failure that is already being reported.
        (void)::unlinkat(folder.fd(), tmpName.c_str(), 0);
        return error;
    }
    // Makes the rename itself survive a power cut; the new file is complete either way.
    (void)::fsync(folder.fd());
    return {};
}

} // namespace zorp::replace
