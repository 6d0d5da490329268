// A name as zorp.ini holds it, shown without control characters.

#include "ui/text/name_text.h"

#include "store/name_characters.h"
#include "ui/text/ansi_text.h"

namespace zorp::ui {

QString NameFromFile(const std::string &bytes) {
    return WithoutControls(FromAnsi(bytes));
}

QString WithoutControls(const QString &text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!NameDrops(c.unicode())) {
            kept.append(c);
        }
    }
    return kept;
}

} // namespace zorp::ui
