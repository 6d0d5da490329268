// Writes the desktop icons, the red game piece of the turn cursor, as PNG files at every size
// the desktop asks for. Drawn afresh at each size so large icons stay sharp.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cmath>
#include <cstdio>

namespace {

QImage RedDisc(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same place as on the 32 x 32 cursor: columns 6 to 27, rows 6 to 26.
    const double unit = size / 32.0;
    const QRectF disc(6 * unit, 6 * unit, 22 * unit, 21 * unit);
    painter.setPen(QPen(QColor(128, 0, 0), std::max(1.0, unit)));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(disc.adjusted(unit / 2, unit / 2, -unit / 2, -unit / 2));
    // The dotted inner ring, about 15 pixels across on the cursor.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 0, 0));
    const QPointF centre = disc.center();
    const double radius = 7.5 * unit;
    const int dots = 16;
    for (int i = 0; i < dots; ++i) {
        const double angle = 2 * M_PI * i / dots;
        const QPointF dot = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        painter.drawEllipse(dot, unit / 2, unit / 2);
    }
    return image;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    for (int size : {16, 32, 48, 64, 128}) {
        const QString path = QString("%1/zorp-%2.png").arg(argv[1]).arg(size);
        if (!RedDisc(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
