/*
 * Checks the built-in pictures, cursors, icon and sounds against the generated media files and
 * against single pixels. Files are compared byte by byte, both as Qt resources and as returned by
 * SoundWave. Pictures are turned into a QImage so that size, colour and transparency can be read.
 * Pixmaps and cursors need a running QApplication, and the cursor tests take the screen's pixel
 * ratio from it.
 */
#include "media/builtin_media.h"

#include "media_file.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using zorp::CursorPicture;
using zorp::Sound;
namespace media = zorp::media;

TEST(BuiltinMediaTest, ResourcesHoldTheGeneratedFiles) {
    for (const char *name :
         {"column.gif", "handle.gif", "red.ico", "yellow.ico", "slide_left.ico", "slide_right.ico",
          "speaker.ico", "start.wav", "move.wav", "slide.wav", "rinkel.wav"}) {
        QFile file(QStringLiteral(":/media/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray stored = file.readAll();
        const auto generated = ReadMedia(name);
        // Comparing the bytes catches a resource that was left stale or stored under the wrong
        // name, which opening it would not.
        EXPECT_EQ(stored, QByteArray(reinterpret_cast<const char *>(generated.data()),
                                     static_cast<qsizetype>(generated.size())))
            << name;
    }
}

TEST(BuiltinMediaTest, ColumnPictureIsTransparentOnlyInItsHoles) {
    const QImage image = media::ColumnPicture().toImage();
    ASSERT_EQ(image.size(), QSize(100, 300));
    // The picture holds three cells of 100 pixels one above the other, so the holes have their
    // centres at 50, 150 and 250. At those heights pixel 2 is already in the hole while pixel 1 is
    // still rim.
    for (int cy : {50, 150, 250}) {
        EXPECT_EQ(image.pixelColor(50, cy).alpha(), 0) << cy;
        EXPECT_EQ(image.pixelColor(2, cy).alpha(), 0) << cy;
        EXPECT_EQ(image.pixelColor(1, cy).alpha(), 255) << cy;
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(50, 100).alpha(), 255) << "rim between holes";
    EXPECT_EQ(image.pixelColor(99, 299), QColor(0, 0, 115));
}

TEST(BuiltinMediaTest, HandlePictureIsWhiteWithATransparentHole) {
    const QImage image = media::HandlePicture().toImage();
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.pixelColor(50, 50).alpha(), 0);
    EXPECT_EQ(image.pixelColor(0, 99), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(2, 50), QColor(33, 33, 33));
}

TEST(BuiltinMediaTest, LoudspeakerIs32PixelsWithAYellowCone) {
    const QImage image = media::LoudspeakerPicture().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    int yellow = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            yellow += image.pixelColor(x, y) == QColor(255, 255, 0);
    EXPECT_GT(yellow, 20);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

// The cursors are made for the screen's pixel ratio (the tests also run at a ratio of 2): the
// 32 x 32 picture, each of its pixels a square of screen pixels, pointing with its centre.
QImage CursorImage(const QCursor &cursor) {
    return cursor.pixmap().toImage();
}
// Brings a cursor image back to 32 x 32 without smoothing, so that tests can use the same
// coordinates and compare exact colours at any pixel ratio.
QImage PictureOf(const QImage &image) {
    return image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

struct CursorCase {
    CursorPicture picture;
    QColor centre; // invalid: the centre is not checked
};

class CursorTest : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorTest, OneObjectSizedForTheScreenPointingWithItsCentre) {
    const QCursor &cursor = media::Cursor(GetParam().picture);
    EXPECT_EQ(&cursor, &media::Cursor(GetParam().picture)) << "the same object every time";
    const qreal ratio = qApp->devicePixelRatio();
    // At a ratio of 2 the image is 64 pixels wide and the hot spot is at 32, 32.
    const int side = qRound(32 * ratio);
    EXPECT_EQ(cursor.pixmap().devicePixelRatio(), ratio);
    const QImage image = CursorImage(cursor);
    ASSERT_EQ(image.size(), QSize(side, side));
    // The X server takes the hot spot in the image's own pixels.
    EXPECT_EQ(cursor.hotSpot(), QPoint(side / 2, side / 2));
    // Shrinking to 32 x 32 and enlarging again gives the same image only if each picture pixel
    // fills a block of one colour. Smoothed edges would be lost on the way and the images would
    // differ.
    EXPECT_EQ(PictureOf(image).scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation),
              image)
        << "enlarged pixel by pixel, not smoothed";
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    if (GetParam().centre.isValid()) {
        EXPECT_EQ(image.pixelColor(cursor.hotSpot()), GetParam().centre);
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, CursorTest,
                         testing::Values(CursorCase{CursorPicture::IconRed, QColor(255, 0, 0)},
                                         CursorCase{CursorPicture::IconYellow, QColor(255, 255, 0)},
                                         CursorCase{CursorPicture::SlideLeftIcon, QColor()},
                                         CursorCase{CursorPicture::SlideRightIcon, QColor()}));

TEST(BuiltinMediaTest, EveryCursorPictureIsItsOwnObject) {
    // Addresses are compared, not pictures: five cursors make ten pairs, and two values sharing
    // one object would fail here.
    const QCursor *seen[] = {
        &media::Cursor(CursorPicture::None), &media::Cursor(CursorPicture::IconRed),
        &media::Cursor(CursorPicture::IconYellow), &media::Cursor(CursorPicture::SlideLeftIcon),
        &media::Cursor(CursorPicture::SlideRightIcon)};
    for (std::size_t i = 0; i < std::size(seen); ++i)
        for (std::size_t j = i + 1; j < std::size(seen); ++j)
            EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
    // None stands for the ordinary arrow, with no picture of its own.
    EXPECT_EQ(media::Cursor(CursorPicture::None).shape(), Qt::ArrowCursor);
}

TEST(BuiltinMediaTest, SlideCursorsPointOppositeWays) {
    const QImage left = PictureOf(CursorImage(media::Cursor(CursorPicture::SlideLeftIcon)));
    const QImage right = PictureOf(CursorImage(media::Cursor(CursorPicture::SlideRightIcon)));
    // Mirrored from left to right only. This alone would also hold if the two were swapped, so the
    // next lines look for the tip of the left one.
    EXPECT_EQ(left, right.mirrored(true, false));
    EXPECT_GT(left.pixelColor(0, 15).alpha(), 0) << "tip at the left edge";
    EXPECT_EQ(left.pixelColor(31, 3).alpha(), 0);
}

TEST(BuiltinMediaTest, WindowIconIsTheRedTurnCursor) {
    const QIcon icon = media::WindowIcon();
    ASSERT_FALSE(icon.isNull());
    // At a ratio of 2 the 32 px icon is the red cursor's sharp 64 px image.
    const QImage image = icon.pixmap(32, 32).toImage();
    EXPECT_EQ(image, CursorImage(media::Cursor(CursorPicture::IconRed)));
}

TEST(BuiltinMediaTest, SoundWaveIsTheStoredFile) {
    // The table fixes which file belongs to which sound, so two sounds exchanged by mistake would
    // fail.
    const std::pair<Sound, const char *> sounds[] = {{Sound::StartSound, "start.wav"},
                                                     {Sound::SoundMove, "move.wav"},
                                                     {Sound::SoundSlide, "slide.wav"},
                                                     {Sound::SoundSlideRinkel, "rinkel.wav"}};
    for (const auto &[sound, name] : sounds) {
        const auto generated = ReadMedia(name);
        EXPECT_EQ(media::SoundWave(sound),
                  QByteArray(reinterpret_cast<const char *>(generated.data()),
                             static_cast<qsizetype>(generated.size())))
            << name;
    }
}

} // namespace
