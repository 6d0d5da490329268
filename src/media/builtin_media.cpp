#include "builtin_media.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QResource>

namespace zorp::media {

namespace {

QImage ReadImage(const QString &path, int size = 0) {
    QImageReader reader(path);
    // An icon file may hold several sizes; take the one asked for.
    if (size > 0) {
        for (int i = 0; i < reader.imageCount(); ++i) {
            reader.jumpToImage(i);
            if (reader.size().width() == size)
                break;
        }
    }
    return reader.read();
}

// The files are carried uncompressed, so their bytes are used where the program holds them.
QByteArray ReadResource(const QString &path) {
    const QResource resource(path);
    if (!resource.isValid()) {
        return {};
    }
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedData();
    }
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   resource.size());
}

// The screens' pixels per device-independent pixel; 1 before the application exists.
qreal ScreenRatio() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// A picture enlarged for a dense screen pixel by pixel, so its pixel art stays sharp.
QPixmap Dense(const QImage &image, qreal ratio) {
    if (ratio <= 1.0 || image.isNull()) {
        return QPixmap::fromImage(image);
    }
    QPixmap dense = QPixmap::fromImage(
        image.scaled(image.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    dense.setDevicePixelRatio(ratio);
    return dense;
}

// Built once and never destroyed: the cursors must stay the same objects for the whole run,
// and must outlive the windows that show them. The X server takes a cursor as it stands,
// one image pixel to one screen pixel, so a dense screen needs a larger image, and its hot
// spot in the image's own pixels.
const QCursor *MakeCursor(const QString &path) {
    const QPixmap picture = Dense(ReadImage(path, 32), ScreenRatio());
    return new QCursor(picture, picture.width() / 2, picture.height() / 2);
}

} // namespace

QPixmap ColumnPicture() {
    return QPixmap::fromImage(ReadImage(":/media/column.gif"));
}

QPixmap HandlePicture() {
    return QPixmap::fromImage(ReadImage(":/media/handle.gif"));
}

QPixmap LoudspeakerPicture() {
    return QPixmap::fromImage(ReadImage(":/media/speaker.ico", 32));
}

const QCursor &Cursor(CursorPicture picture) {
    static const QCursor *const none = new QCursor(Qt::ArrowCursor);
    static const QCursor *const red = MakeCursor(":/media/red.ico");
    static const QCursor *const yellow = MakeCursor(":/media/yellow.ico");
    static const QCursor *const left = MakeCursor(":/media/slide_left.ico");
    static const QCursor *const right = MakeCursor(":/media/slide_right.ico");
    switch (picture) {
    case CursorPicture::IconRed:
        return *red;
    case CursorPicture::IconYellow:
        return *yellow;
    case CursorPicture::SlideLeftIcon:
        return *left;
    case CursorPicture::SlideRightIcon:
        return *right;
    case CursorPicture::None:
        break;
    }
    return *none;
}

QIcon WindowIcon() {
    const QImage image = ReadImage(":/media/red.ico", 32);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image));
    // Without a larger size the icon would be enlarged smoothly, and blur, on a dense screen.
    if (ScreenRatio() > 1.0) {
        icon.addPixmap(Dense(image, ScreenRatio()));
    }
    return icon;
}

QByteArray SoundWave(Sound sound) {
    switch (sound) {
    case Sound::StartSound:
        return ReadResource(":/media/start.wav");
    case Sound::SoundMove:
        return ReadResource(":/media/move.wav");
    case Sound::SoundSlide:
        return ReadResource(":/media/slide.wav");
    case Sound::SoundSlideRinkel:
        return ReadResource(":/media/rinkel.wav");
    }
    return {};
}

} // namespace zorp::media
