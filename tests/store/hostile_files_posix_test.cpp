// The hostiles that take POSIX calls to make.
#include "hostile_files_test.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace zorp::test {

namespace {

std::optional<fs::path> NamedPipe(const fs::path &folder) {
    const fs::path path = folder / "zorp.ini";
    if (::mkfifo(path.c_str(), 0600) != 0)
        return std::nullopt;
    return path;
}

} // namespace

const std::vector<Hostile> &SystemHostiles() {
    static const std::vector<Hostile> hostiles = {{"NamedPipe", NamedPipe}};
    return hostiles;
}

} // namespace zorp::test
