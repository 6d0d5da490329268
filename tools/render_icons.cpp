// Writes the desktop icons, the red game piece of the turn cursor, as PNG files at each size
// named on the command line and as one SVG drawing. Drawn afresh at each size so large icons stay
// sharp; the PNGs and the SVG come from the same description of the disc.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QColor Red(255, 0, 0);
const QColor DarkRed(128, 0, 0);

// The disc on a canvas of `size` pixels: the same place as on the 32 x 32 cursor (columns
// 6 to 27, rows 6 to 26), its outline, and the dotted inner ring, about 15 pixels across there.
struct Disc {
    explicit Disc(double size) : unit(size / 32.0) {}

    double unit;
    double outlineWidth() const { return std::max(1.0, unit); }
    // The outline's centre line, half a pixel inside the disc's edge.
    QRectF outline() const {
        return QRectF(6 * unit, 6 * unit, 22 * unit, 21 * unit)
            .adjusted(unit / 2, unit / 2, -unit / 2, -unit / 2);
    }
    double dotRadius() const { return unit / 2; }
    std::vector<QPointF> dots() const {
        const int count = 16;
        const double radius = 7.5 * unit;
        const QPointF centre = outline().center();
        std::vector<QPointF> points;
        for (int i = 0; i < count; ++i) {
            const double angle = 2 * M_PI * i / count;
            points.push_back(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)));
        }
        return points;
    }
};

QImage DiscPicture(int size) {
    const Disc disc(size);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(DarkRed, disc.outlineWidth()));
    painter.setBrush(Red);
    painter.drawEllipse(disc.outline());
    painter.setPen(Qt::NoPen);
    painter.setBrush(DarkRed);
    for (const QPointF &dot : disc.dots()) {
        painter.drawEllipse(dot, disc.dotRadius(), disc.dotRadius());
    }
    return image;
}

// The drawing on a 32-unit canvas, which the desktop scales to any size.
QString DiscDrawing() {
    const Disc disc(32);
    const QRectF outline = disc.outline();
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
           "viewBox=\"0 0 32 32\">\n"
        << QString("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" stroke=\"%6\" "
                   "stroke-width=\"%7\"/>\n")
               .arg(outline.center().x())
               .arg(outline.center().y())
               .arg(outline.width() / 2)
               .arg(outline.height() / 2)
               .arg(Red.name(), DarkRed.name())
               .arg(disc.outlineWidth());
    for (const QPointF &dot : disc.dots()) {
        out << QString("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                   .arg(dot.x(), 0, 'f', 3)
                   .arg(dot.y(), 0, 'f', 3)
                   .arg(disc.dotRadius())
                   .arg(DarkRed.name());
    }
    out << "</svg>\n";
    return text;
}

bool WriteText(const QString &path, const QString &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [SIZE]...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = QString(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "not a size in pixels: %s\n", argv[i]);
            return 2;
        }
        const QString path = QString("%1/zorp-%2.png").arg(argv[1]).arg(size);
        if (!DiscPicture(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString drawing = QString("%1/zorp.svg").arg(argv[1]);
    if (!WriteText(drawing, DiscDrawing())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(drawing));
        return 1;
    }
    return 0;
}
