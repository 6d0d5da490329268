#include "store/atomic_replace.h"

#include "store/atomic_replace_platform.h"
#include "store/descriptor.h"
#include "store/local_path.h"
#include "store/store_error.h"

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>

namespace zorp {

namespace replace {

namespace {

constexpr std::string_view kTemporaryEnd = ".tmp";
// A save takes a moment; a temporary file this old belongs to no save still running.
constexpr auto kStaleAge = std::chrono::hours(1);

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

} // namespace

std::error_code CreateTemporary(const std::string &name, std::string &tmpName, int &fd,
                                const std::function<int(const std::string &tmpName)> &open) {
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

Place PlaceOf(const std::string &path) {
    const std::size_t last = LastSeparator(path);
    if (last == std::string::npos)
        return {".", path};
    // A root ("/", "C:\\") keeps its separator; without it "C:" would be a drive's
    // current folder.
    const bool root = last == 0 || path[last - 1] == ':';
    return {path.substr(0, root ? last + 1 : last), path.substr(last + 1)};
}

std::error_code FlushAndClose(int fd) {
    std::error_code error = descriptor::Flush(fd) ? std::error_code() : LastSystemError();
    const bool closed = descriptor::Close(fd);
    if (!error && !closed)
        error = LastSystemError();
    return error;
}

} // namespace replace

std::error_code ReplaceAtomically(const std::string &path, std::string_view bytes) {
    return replace::Replace(path, bytes);
}

std::error_code RemoveStaleTemporaries(const std::string &path) {
    namespace fs = std::filesystem;
    using namespace replace;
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
