#include "builtin_media.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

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

QByteArray ReadResource(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Built once and never destroyed: the cursors must stay the same objects for the whole run,
// and must outlive the windows that show them.
const QCursor *MakeCursor(const QString &path) {
    return new QCursor(QPixmap::fromImage(ReadImage(path, 32)), 16, 16);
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
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ReadImage(":/media/red.ico", 32)));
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
