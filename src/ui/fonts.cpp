#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace zorp::ui {

QFont ImpactFont(double pointSize) {
    QFont font;
    font.setFamilies({"Impact", "Liberation Sans Narrow", "DejaVu Sans Condensed"});
    font.setPointSizeF(pointSize);
    // The stand-ins are only as heavy as the original in their bold cut.
    if (!QFontDatabase::hasFamily("Impact")) {
        font.setBold(true);
    }
    return font;
}

QFont SansSerifFont(double pointSize, bool bold) {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace zorp::ui
