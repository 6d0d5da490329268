#include "ui/name_text.h"

#include "ui/ansi_text.h"

namespace zorp::ui {

QString NameFromFile(const std::string &bytes) {
    return WithoutControls(FromAnsi(bytes));
}

namespace {

// The explicit overrides and isolates, which could turn " vs. " round between two names.
bool IsBidiControl(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString WithoutControls(const QString &text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        // Other_Control holds C0, DEL and C1.
        if (c.category() != QChar::Other_Control && !IsBidiControl(c.unicode())) {
            kept.append(c);
        }
    }
    return kept;
}

} // namespace zorp::ui
