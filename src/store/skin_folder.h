#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace zorp {

// Names (not paths) of the files in the folder that end in ".zrp" in any letter case,
// in name order with letter case ignored; empty when the folder cannot be read.
[[nodiscard]] std::error_code ListSkinFiles(const std::string &folder,
                                            std::vector<std::string> &names);

// The folder, the platform's separator unless the folder already ends in one, the name.
std::string JoinFolder(const std::string &folder, const std::string &name);

// Entry k is the title of files[k], so a chosen title maps back to its file by position;
// a file that cannot be opened has an empty title in its place.
std::vector<std::string> ReadSkinTitles(const std::string &folder,
                                        const std::vector<std::string> &files);

} // namespace zorp
