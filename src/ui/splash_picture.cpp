#include "ui/splash_picture.h"

#include "ui/splash_design.h"
#include "ui/twips.h"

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

} // namespace

QImage SplashPicture(double scale) {
    const double drawn = NearestDrawnScale(scale);
    const QString name =
        QStringLiteral(":/media/splash_%1.png").arg(static_cast<int>(std::lround(drawn * 100)));
    QImage picture(name);
    const QSize size = TwipsRect(0, 0, splash::kWidth, splash::kHeight).size() * scale;
    if (drawn != scale && !picture.isNull())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace zorp::ui
