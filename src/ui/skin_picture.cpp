#include "ui/skin_picture.h"

#include <QFile>
#include <QImageReader>
#include <cstdio>
#include <memory>

namespace zorp::ui {

namespace {

// The GIF's logical screen, which the decoder allocates whole whatever its frames hold;
// empty when the file does not start like a GIF.
QSize ScreenSize(QFile &file) {
    const QByteArray head = file.peek(10);
    if (head.size() < 10 || !head.startsWith("GIF")) {
        return {};
    }
    auto word = [&head](int at) {
        return static_cast<unsigned char>(head[at]) | static_cast<unsigned char>(head[at + 1]) << 8;
    };
    return {word(6), word(8)};
}

// Qt's allocation limit guards against pictures that decode to far more than they hold;
// a refused picture is named on standard error, since the skin then silently lacks it.
void ReportIfTooBig(const QSize &screen, const std::string &path) {
    const qint64 bytes = qint64(screen.width()) * screen.height() * 4;
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes > 0 && bytes > qint64(limitMegabytes) * 1024 * 1024) {
        std::fprintf(stderr,
                     "zorp: skin picture %s not loaded: %d x %d pixels need more than the %d MB "
                     "a picture may take\n",
                     path.c_str(), screen.width(), screen.height(), limitMegabytes);
    }
}

} // namespace

QImage ReadSkinPicture(const std::string &path, const QSize &drawnSize) {
    // Opened by its bytes: a name that is not valid text would not survive a QString.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> handle(std::fopen(path.c_str(), "rb"),
                                                            &std::fclose);
    QFile file;
    if (!handle || !file.open(handle.get(), QIODevice::ReadOnly)) {
        return {};
    }
    const QSize screen = ScreenSize(file);
    // Only a GIF is a skin picture, whatever else the file might decode as.
    QImageReader reader(&file, "gif");
    reader.setAutoDetectImageFormat(false);
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(drawnSize);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        ReportIfTooBig(screen, path);
    }
    return image;
}

} // namespace zorp::ui
