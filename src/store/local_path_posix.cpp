#include "store/local_path.h"

namespace zorp {

// Here paths are bytes on both sides.
std::filesystem::path LocalPath(const std::string &text) {
    return std::filesystem::path(text);
}

std::string LocalText(const std::filesystem::path &path) {
    return path.string();
}

} // namespace zorp
