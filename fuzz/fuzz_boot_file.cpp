// The boot-file lookup on arbitrary bytes: a folder comes only from a "windir=" line and
// always ends in "\".
#include "input_file.h"
#include "store/windows_directory.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using zorp::fuzz::Require;
    std::optional<std::string> folder;
    if (std::string winDir;
        !zorp::WinDirFromBootFile(zorp::fuzz::InputFile::Write(data, size), winDir))
        folder = winDir;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string lower = LowerAscii(input);

    if (lower.rfind("windir=", 0) == 0)
        Require(folder.has_value(), "a first line with the key gives a folder");
    if (!folder)
        return 0;
    Require(lower.find("windir=") != std::string::npos, "a folder comes from a windir= line");
    Require(!folder->empty() && folder->back() == '\\', "the folder ends in a separator");
    Require(folder->find_first_of("\r\n") == std::string::npos, "the folder stays within its line");
    // The value as it stands in the file, with or without the separator added.
    const std::string_view value(folder->data(), folder->size() - 1);
    Require(input.find(*folder) != std::string_view::npos ||
                input.find(value) != std::string_view::npos,
            "the folder is the rest of its line");
    return 0;
}
