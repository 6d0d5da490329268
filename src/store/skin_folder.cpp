#include "store/skin_folder.h"

#include "store/local_path.h"
#include "store/skin_file.h"
#include "store/text_lines.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace zorp {

namespace {

constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

constexpr std::string_view kSkinExtension = ".zrp";

// Compared as unsigned bytes, so those of the local 8-bit encoding sort after ASCII.
unsigned char LowerByte(char c) {
    return static_cast<unsigned char>(LowerAscii(c));
}

bool HasSkinExtension(const std::string &name) {
    if (name.size() < kSkinExtension.size())
        return false;
    std::size_t start = name.size() - kSkinExtension.size();
    for (std::size_t i = 0; i < kSkinExtension.size(); ++i) {
        if (LowerByte(name[start + i]) != static_cast<unsigned char>(kSkinExtension[i]))
            return false;
    }
    return true;
}

// Letter case ignored first; names that differ only in case still get a fixed order.
bool NameOrder(const std::string &a, const std::string &b) {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (LowerByte(a[i]) != LowerByte(b[i]))
            return LowerByte(a[i]) < LowerByte(b[i]);
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

} // namespace

std::error_code ListSkinFiles(const std::string &folder, std::vector<std::string> &names) {
    namespace fs = std::filesystem;
    names.clear();
    std::error_code error;
    fs::directory_iterator it(LocalPath(folder), fs::directory_options::skip_permission_denied,
                              error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = LocalText(it->path().filename());
        // A name the code page cannot spell could not be opened by it.
        if (LocalPath(name) != it->path().filename())
            continue;
        std::error_code typeError;
        // Follows symbolic links; a broken one is no file.
        if (HasSkinExtension(name) && it->is_regular_file(typeError))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), NameOrder);
    return error;
}

std::string JoinFolder(const std::string &folder, const std::string &name) {
    // An empty folder stands for the current one, not for the root.
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/')
        return folder + name;
    return folder + kSeparator + name;
}

std::vector<std::string> ReadSkinTitles(const std::string &folder,
                                        const std::vector<std::string> &files) {
    std::vector<std::string> titles;
    titles.reserve(files.size());
    for (const std::string &file : files) {
        std::string title;
        // The list keeps its place for a file that vanished or cannot be read.
        (void)ReadSkinTitle(JoinFolder(folder, file), title);
        titles.push_back(std::move(title));
    }
    return titles;
}

} // namespace zorp
