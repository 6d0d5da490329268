// The splash shows its built-in picture at the screen's scale: also run with QT_SCALE_FACTOR
// of 2 and 1.5, which have pictures of their own, and 1.25, which has the nearest resized.
#include "ui/first_paint.h"
#include "ui/splash/splash_picture.h"
#include "ui/splash/splash_window.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>
#include <tuple>

namespace zorp::test {
namespace {

const QSize kWindow(317, 174);

bool Near(QColor colour, QColor wanted, int tolerance) {
    return std::abs(colour.red() - wanted.red()) <= tolerance &&
           std::abs(colour.green() - wanted.green()) <= tolerance &&
           std::abs(colour.blue() - wanted.blue()) <= tolerance;
}

// The share of the box's pixels, in window pixels, within `tolerance` of `wanted`.
double Share(const QImage &image, double scale, QRect box, QColor wanted, int tolerance = 24) {
    const QRect pixels(
        QPoint(int(box.left() * scale), int(box.top() * scale)),
        QPoint(int((box.right() + 1) * scale) - 1, int((box.bottom() + 1) * scale) - 1));
    int near = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            near += Near(image.pixelColor(x, y), wanted, tolerance);
    return double(near) / (pixels.width() * pixels.height());
}

// Form2's look, in its places: the pink title in its box at the top right, the light hint
// below the line on the left, the line itself, and navy where nothing is.
void ExpectFormLook(const QImage &image, double scale) {
    SCOPED_TRACE(testing::Message() << "at " << scale << " x");
    ASSERT_EQ(image.size(), kWindow * scale);
    EXPECT_GT(Share(image, scale, {256, 24, 57, 33}, QColor(255, 128, 255)), 0.08);
    EXPECT_GT(Share(image, scale, {8, 48, 233, 33}, QColor(224, 224, 224)), 0.04);
    EXPECT_GT(Share(image, scale, {20, 40, 200, 1}, QColor(128, 128, 255)), 0.9);
    EXPECT_GT(Share(image, scale, {0, 90, 317, 84}, QColor(0, 0, 128), 0), 0.999);
    EXPECT_GT(Share(image, scale, {0, 0, 250, 30}, QColor(0, 0, 128), 0), 0.999);
}

TEST(SplashWindowTest, ShowsTheBuiltInPictureAtTheScreensScale) {
    ui::SplashWindow splash;
    ui::ShowSplash(splash);
    const double scale = splash.devicePixelRatioF();
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, ui::SplashPicture(scale).convertToFormat(QImage::Format_RGB32));
    ExpectFormLook(shown, scale);
}

TEST(SplashWindowTest, ScreenReadersStillHearTheTitleAndTheHint) {
    ui::SplashWindow splash;
    EXPECT_EQ(splash.findChild<QLabel *>("Label1")->text(), "ZORP!");
    EXPECT_EQ(splash.findChild<QLabel *>("Label2")->text(),
              "Hmmmm... deze moet er maar iets anders uit zien dus.");
}

TEST(SplashPictureTest, EveryScaleGetsAPictureOfTheWindowsSizeThere) {
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0}) {
        const QImage picture = ui::SplashPicture(scale);
        EXPECT_EQ(picture.devicePixelRatio(), scale);
        ExpectFormLook(picture.convertToFormat(QImage::Format_RGB32), scale);
    }
}

// The generator's file of the picture drawn at `drawnScale`: bare 32-bit pixels.
QImage DrawnFile(const char *file, double drawnScale) {
    QFile input(QString(ZORP_MEDIA_DIR "/") + file);
    if (!input.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pixels = input.readAll();
    const QSize size = kWindow * drawnScale;
    if (pixels.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    return QImage(reinterpret_cast<const uchar *>(pixels.constData()), size.width(), size.height(),
                  QImage::Format_RGB32)
        .copy();
}

// Between two drawn scales the larger picture is shrunk; from a drawn scale, none is resized.
TEST(SplashPictureTest, DrawnScalesAreShownAsDrawn) {
    const std::vector<std::tuple<double, const char *, double>> cases = {
        {1.0, "splash_100.rgb", 1.0}, {1.5, "splash_150.rgb", 1.5},  {2.0, "splash_200.rgb", 2.0},
        {3.0, "splash_300.rgb", 3.0}, {1.25, "splash_150.rgb", 1.5}, {2.5, "splash_300.rgb", 3.0}};
    for (const auto &[scale, file, drawnScale] : cases) {
        QImage drawn = DrawnFile(file, drawnScale);
        ASSERT_FALSE(drawn.isNull()) << file;
        if (drawn.size() != kWindow * scale)
            drawn = drawn.scaled(kWindow * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(ui::SplashPicture(scale).convertToFormat(QImage::Format_RGB32),
                  drawn.convertToFormat(QImage::Format_RGB32))
            << scale;
    }
}

} // namespace
} // namespace zorp::test
