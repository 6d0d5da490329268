/*
 * Converts paths between code-page bytes and the wide text that Windows paths hold. Each direction
 * calls the system converter twice, first without an output buffer to learn the length, then to
 * fill a string of that length.
 */
#include "store/local_path.h"

#include "store/windows_api.h"

namespace zorp {

std::filesystem::path LocalPath(const std::string &text) {
    // The converter treats a length of 0 as an error, so an empty text is answered before the
    // call.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return std::filesystem::path(wide);
}

std::string LocalText(const std::filesystem::path &path) {
    const std::wstring &wide = path.native();
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    std::string text(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), size,
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
    return text;
}

} // namespace zorp
