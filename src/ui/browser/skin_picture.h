// A skin's GIF picture decoded from its path.

#pragma once

#include <QImage>
#include <string>
#include <system_error>

namespace zorp::ui {

// Decodes the GIF at the path, given as the file system's bytes, into `picture`. One that is
// missing, not a GIF, broken, or bigger than a picture may be decoded to gives its reason and
// leaves `picture` as it was. Decoded straight at `drawnSize` where the reader can do that, else
// whole, for the caller to scale once to each control.
[[nodiscard]] std::error_code ReadSkinPicture(const std::string &path, const QSize &drawnSize,
                                              QImage &picture);

} // namespace zorp::ui
