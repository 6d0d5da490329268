// The splash window's built-in picture at each screen scale.

#include "ui/splash/splash_picture.h"

#include "ui/splash/splash_design.h"
#include "ui/twips.h"

#include <QByteArray>
#include <QResource>
#include <QString>
#include <cmath>

namespace zorp::ui {

namespace {

// The nearest scale a picture was drawn at; between two, the larger, as shrinking a picture
// loses less than enlarging one.
double NearestDrawnScale(double scale) {
    double nearest = splash::kScales[0];
    for (const double drawn : splash::kScales) {
        if (std::abs(drawn - scale) <= std::abs(nearest - scale))
            nearest = drawn;
    }
    return nearest;
}

QSize WindowSize(double scale) {
    return TwipsRect(0, 0, splash::kWidth, splash::kHeight).size() * scale;
}

// The bare pixels the generator wrote, taken as they are: Qt's picture readers would load
// all its picture plugins first, which the splash does not wait for.
QImage DrawnPicture(double scale) {
    const QString name =
        QStringLiteral(":/media/splash_%1.rgb").arg(static_cast<int>(std::lround(scale * 100)));
    const QSize size = WindowSize(scale);
    const QByteArray pixels = QResource(name).uncompressedData();
    if (pixels.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    return QImage(reinterpret_cast<const uchar *>(pixels.constData()), size.width(), size.height(),
                  QImage::Format_RGB32)
        .copy();
}

} // namespace

QImage SplashPicture(double scale) {
    const double drawn = NearestDrawnScale(scale);
    QImage picture = DrawnPicture(drawn);
    const QSize size = WindowSize(scale);
    if (drawn != scale && !picture.isNull())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace zorp::ui
