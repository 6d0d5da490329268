// A skin's GIF picture decoded from its path.

#include "ui/browser/skin_picture.h"

#include "store/regular_file.h"
#include "ui/text/ansi_text.h"
#include "ui/text/name_text.h"
#include "ui/window_error.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdio>

namespace zorp::ui {

namespace {

// Far more than any board picture needs, and little enough to hold.
constexpr std::size_t kMaxPictureBytes = 16 << 20;

// The GIF's logical screen, which the decoder allocates whole whatever its frames hold;
// empty when the file does not start like a GIF.
QSize ScreenSize(const QByteArray &head) {
    if (head.size() < 10 || !head.startsWith("GIF")) {
        return {};
    }
    auto word = [&head](int at) {
        return static_cast<unsigned char>(head[at]) | static_cast<unsigned char>(head[at + 1]) << 8;
    };
    return {word(6), word(8)};
}

// Qt's allocation limit guards against pictures that decode to far more than they hold;
// a refused picture is named on standard error, since the skin then silently lacks it. True
// when the picture is refused for its size.
bool ReportIfTooBig(const QSize &screen, const std::string &path) {
    const qint64 bytes = qint64(screen.width()) * screen.height() * 4;
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes <= 0 || bytes <= qint64(limitMegabytes) * 1024 * 1024) {
        return false;
    }
    std::fprintf(stderr,
                 "zorp: skin picture %s not loaded: %d x %d pixels need more than the %d MB "
                 "a picture may take\n",
                 WithoutControls(FromAnsiPath(path)).toLocal8Bit().constData(), screen.width(),
                 screen.height(), limitMegabytes);
    return true;
}

} // namespace

std::error_code ReadSkinPicture(const std::string &path, const QSize &drawnSize, QImage &picture) {
    // Opened by its bytes, since a name that is not valid text would not survive a QString, and
    // read as a bounded regular file, so a pipe or a device named by a skin cannot stall the
    // window.
    std::string bytes;
    if (const std::error_code error = ReadRegularFile(path, kMaxPictureBytes, bytes)) {
        return error;
    }
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QSize screen = ScreenSize(data);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Only a GIF is a skin picture, whatever else the file might decode as.
    QImageReader reader(&buffer, "gif");
    reader.setAutoDetectImageFormat(false);
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(drawnSize);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return ReportIfTooBig(screen, path) ? WindowError::PictureTooBig
                                            : WindowError::NotAGifPicture;
    }
    picture = std::move(image);
    return {};
}

} // namespace zorp::ui
