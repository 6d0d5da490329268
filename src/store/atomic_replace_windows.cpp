#include "store/atomic_replace_platform.h"

#include "store/local_path.h"
#include "store/store_error.h"
#include "store/windows_api.h"
#include "store/write_all.h"

#include <filesystem>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

namespace zorp::replace {

namespace {

namespace fs = std::filesystem;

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

} // namespace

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

std::size_t LastSeparator(const std::string &path) {
    return path.find_last_of("\\/");
}

// Links are rare here; the replace follows none.
std::string Target(const std::string &path, std::error_code &) {
    return path;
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

} // namespace zorp::replace
