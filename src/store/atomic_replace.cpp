#include "store/atomic_replace.h"

#include "store/local_path.h"
#include "store/store_error.h"
#include "store/write_all.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>

#include "store/windows_api.h"
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace zorp {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryEnd = ".tmp";
// A save takes a moment; a temporary file this old belongs to no save still running.
constexpr auto kStaleAge = std::chrono::hours(1);

#ifdef _WIN32
int CurrentProcessId() {
    return _getpid();
}

bool ProcessHasEnded(int pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}
#else
int CurrentProcessId() {
    return static_cast<int>(getpid());
}

bool ProcessHasEnded(int pid) {
    return pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH);
}
#endif

// "<name>.<process id>.<attempt>.tmp", the name that a replace writes beside its target.
std::string TemporaryName(const std::string &name, int attempt) {
    return name + "." + std::to_string(CurrentProcessId()) + "." + std::to_string(attempt) +
           std::string(kTemporaryEnd);
}

// A run of digits at the start of `text`, taken off it; nothing when there is none or it
// is too long for a process id.
std::optional<int> TakeNumber(std::string_view &text) {
    std::size_t digits = 0;
    long long value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        if (value > INT_MAX)
            return std::nullopt;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    text.remove_prefix(digits);
    return static_cast<int>(value);
}

// The process id in a temporary name of `name`; nothing for any other file name.
std::optional<int> TemporaryOwner(std::string_view entry, std::string_view name) {
    if (entry.substr(0, name.size()) != name)
        return std::nullopt;
    entry.remove_prefix(name.size());
    if (entry.empty() || entry.front() != '.')
        return std::nullopt;
    entry.remove_prefix(1);
    const std::optional<int> pid = TakeNumber(entry);
    if (!pid || entry.empty() || entry.front() != '.')
        return std::nullopt;
    entry.remove_prefix(1);
    if (!TakeNumber(entry) || entry != kTemporaryEnd)
        return std::nullopt;
    return pid;
}

// Creates the first free temporary name of `name` with `open`, which returns a descriptor
// or -1; a name left by an earlier crash is skipped.
template <class Open>
std::error_code CreateTemporary(const std::string &name, std::string &tmpName, int &fd, Open open) {
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpName = TemporaryName(name, attempt);
        fd = open(tmpName);
        if (fd >= 0)
            return {};
        error = LastSystemError();
        if (error != std::errc::file_exists)
            return error;
    }
    return error;
}

// Where the target lies: its folder and its name in that folder.
struct Place {
    std::string folder;
    std::string name;
};

Place PlaceOf(const std::string &path) {
#ifdef _WIN32
    const std::size_t last = path.find_last_of("\\/");
#else
    const std::size_t last = path.rfind('/');
#endif
    if (last == std::string::npos)
        return {".", path};
    // A root ("/", "C:\\") keeps its separator; without it "C:" would be a drive's
    // current folder.
    const bool root = last == 0 || path[last - 1] == ':';
    return {path.substr(0, root ? last + 1 : last), path.substr(last + 1)};
}

// The data must be on the disk before the rename makes it the target.
std::error_code FlushAndClose(int fd) {
#ifdef _WIN32
    std::error_code error = _commit(fd) == 0 ? std::error_code() : LastSystemError();
    const bool closed = _close(fd) == 0;
#else
    std::error_code error = ::fsync(fd) == 0 ? std::error_code() : LastSystemError();
    const bool closed = ::close(fd) == 0;
#endif
    if (!error && !closed)
        error = LastSystemError();
    return error;
}

#ifdef _WIN32

// What is at the target, asked of the file itself: a device name such as "NUL" or "CON"
// names the device in every folder, and a path with the long-path prefix would not.
std::error_code TargetType(const std::string &path) {
    HANDLE file = CreateFileW(LocalPath(path).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {};
        return {static_cast<int>(error), std::system_category()};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool onDisk =
        GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!onDisk)
        return StoreError::NotRegularFile;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return std::make_error_code(std::errc::is_a_directory);
    // A settings file marked read-only stays as it is, whatever the file system would allow.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return std::error_code(ERROR_ACCESS_DENIED, std::system_category());
    return {};
}

// The full path with the prefix that lifts the Windows path limit: the temporary name beside
// a target near that limit passes it.
std::wstring LongPath(const std::string &path) {
    std::error_code error;
    fs::path full = fs::absolute(LocalPath(path), error).lexically_normal();
    full.make_preferred();
    const std::wstring &text = full.native();
    if (text.rfind(L"\\\\?\\", 0) == 0 || text.rfind(L"\\\\.\\", 0) == 0)
        return text;
    // A share, "\\server\share\...", where a roaming profile may keep the settings.
    if (text.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + text.substr(2);
    return L"\\\\?\\" + text;
}

std::error_code Replace(const std::string &path, std::string_view bytes) {
    if (std::error_code error = TargetType(path))
        return error;
    const Place place = PlaceOf(path);
    std::error_code folderError;
    // The folder removed while the game ran is made again, so the settings are not lost.
    fs::create_directories(LocalPath(place.folder), folderError);
    if (folderError)
        return folderError;

    std::string tmpName;
    int fd = -1;
    const std::error_code openError =
        CreateTemporary(place.name, tmpName, fd, [&place](const std::string &tmp) {
            return _wopen(LongPath(place.folder + "\\" + tmp).c_str(),
                          _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        });
    if (openError)
        return openError;
    const std::wstring tmpPath = LongPath(place.folder + "\\" + tmpName);
    std::error_code error = WriteAll(fd, bytes);
    const std::error_code closeError = FlushAndClose(fd);
    if (!error)
        error = closeError;
    if (!error && !MoveFileExW(tmpPath.c_str(), LongPath(path).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
    if (error) {
        // Tidying up after a failure that is already being reported.
        (void)_wunlink(tmpPath.c_str());
    }
    return error;
}

std::string Target(const std::string &path, std::error_code &) {
    return path;
}

#else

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

#endif

} // namespace

std::error_code ReplaceAtomically(const std::string &path, std::string_view bytes) {
    return Replace(path, bytes);
}

std::error_code RemoveStaleTemporaries(const std::string &path) {
    std::error_code error;
    const Place place = PlaceOf(Target(path, error));
    if (error)
        return error;
    const auto now = fs::file_time_type::clock::now();
    fs::directory_iterator it(LocalPath(place.folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::optional<int> pid = TemporaryOwner(LocalText(it->path().filename()), place.name);
        std::error_code entryError;
        if (!pid || !it->is_regular_file(entryError))
            continue;
        const fs::file_time_type written = it->last_write_time(entryError);
        const bool old = !entryError && now - written > kStaleAge;
        // The file of a process with this one's id is from an earlier run: this one is
        // not saving.
        if (old || *pid == CurrentProcessId() || ProcessHasEnded(*pid)) {
            // A file that cannot be removed now is tried again at the next start.
            (void)fs::remove(it->path(), entryError);
        }
    }
    return error;
}

} // namespace zorp
