#pragma once

#include <string>
#include <vector>

namespace zorp {

// Names (not paths) of the files in the folder that end in ".zrp" in any letter case,
// in name order with letter case ignored; empty when the folder cannot be read.
std::vector<std::string> ListSkinFiles(const std::string &folder);

// The folder, the platform's separator unless the folder already ends in one, the name.
std::string JoinFolder(const std::string &folder, const std::string &name);

// Entry k is the title of files[k], so a chosen title maps back to its file by position.
std::vector<std::string> ReadSkinTitles(const std::string &folder,
                                        const std::vector<std::string> &files);

} // namespace zorp
