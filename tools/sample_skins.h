#pragma once

#include <string>

namespace zorp::tools {

// Writes the sample skins into `folder`: for each, a .zrp file beside its four GIF pictures
// (NAME1, NAME2, NAME3 for the columns, NAMEh for the handles). Throws std::runtime_error
// when a file cannot be written.
void WriteSampleSkins(const std::string &folder);

} // namespace zorp::tools
