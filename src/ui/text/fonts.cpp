// The stand-ins for the designed fonts.

#include "ui/text/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>
#include <QVariant>

namespace zorp::ui {

namespace {

const QStringList kImpactLike = {"Impact", "Liberation Sans Narrow", "DejaVu Sans Condensed"};
const QStringList kSansSerifLike = {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"};

// The first family of the list that is installed, found once per application and kept on it:
// asking fontconfig for a missing family, or testing one with hasFamily, costs milliseconds
// every time. With none installed, the whole list is left to the font matching.
QStringList InstalledFamily(const char *key, const QStringList &wanted) {
    QCoreApplication *app = QCoreApplication::instance();
    QVariant known = app->property(key);
    if (!known.isValid()) {
        const QStringList installed = QFontDatabase::families();
        QStringList found = wanted;
        for (const QString &family : wanted) {
            if (installed.contains(family, Qt::CaseInsensitive)) {
                found = QStringList{family};
                break;
            }
        }
        known = found;
        app->setProperty(key, known);
    }
    return known.toStringList();
}

} // namespace

QFont ImpactFont(double pointSize) {
    QFont font;
    const QStringList families = InstalledFamily("zorpImpactFamily", kImpactLike);
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    // The stand-ins are only as heavy as the original in their bold cut; so is whatever the
    // font matching finds when none of the list is installed.
    if (families != QStringList{kImpactLike.first()}) {
        font.setBold(true);
    }
    return font;
}

QFont SansSerifFont(double pointSize, bool bold) {
    QFont font;
    font.setFamilies(InstalledFamily("zorpSansSerifFamily", kSansSerifLike));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace zorp::ui
