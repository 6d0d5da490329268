#pragma once

#include <QImage>
#include <string>

namespace zorp::ui {

// Decodes the GIF at the path, given as the file system's bytes; null when it is missing, not a
// GIF, broken, or bigger than a picture may be decoded to. Decoded straight at `drawnSize` where
// the reader can do that, else whole, for the caller to scale once to each control.
QImage ReadSkinPicture(const std::string &path, const QSize &drawnSize);

} // namespace zorp::ui
