// What a name box accepts.

#include "ui/panels/name_validator.h"

#include "ui/text/graphemes.h"
#include "ui/text/name_text.h"

#include <algorithm>

namespace zorp::ui {

namespace {

constexpr int kTypedCharacters = 16;
// However many accents a character carries, a name stays a short line of zorp.ini.
constexpr qsizetype kTypedUnits = kTypedCharacters * 32;

qsizetype CommonPrefix(const QString &a, const QString &b, qsizetype most) {
    qsizetype n = 0;
    while (n < most && a[n] == b[n]) {
        ++n;
    }
    return n;
}

qsizetype CommonSuffix(const QString &a, const QString &b, qsizetype most) {
    qsizetype n = 0;
    while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n]) {
        ++n;
    }
    return n;
}

} // namespace

NameValidator::NameValidator(QObject *parent) : QValidator(parent) {}

bool NameValidator::Fits(const QString &text) const {
    return text.size() <= kTypedUnits && CountCharacters(text) <= kTypedCharacters;
}

QValidator::State NameValidator::validate(QString &input, int &pos) const {
    const qsizetype controlsBeforeCursor = pos - WithoutControls(input.left(pos)).size();
    input = WithoutControls(input);
    pos -= static_cast<int>(controlsBeforeCursor);
    if (Fits(input)) {
        return Acceptable;
    }

    // The edit replaced the text between an unchanged head and tail; the cursor stands at the
    // end of what it inserted.
    const qsizetype tailSize =
        CommonSuffix(current_, input, std::min(current_.size(), input.size() - pos));
    const qsizetype headSize =
        CommonPrefix(current_, input, std::min(current_.size(), input.size()) - tailSize);
    const QString head = input.left(headSize);
    const QString tail = input.right(tailSize);
    const QString inserted = input.mid(headSize, input.size() - headSize - tailSize);

    // Of the inserted text, the longest run of whole characters that still fits.
    qsizetype kept = 0;
    for (const qsizetype end : CharacterEnds(inserted)) {
        if (end > kTypedUnits || !Fits(head + inserted.left(end) + tail)) {
            break;
        }
        kept = end;
    }
    input = head + inserted.left(kept) + tail;
    pos = static_cast<int>(headSize + kept);
    return Acceptable;
}

} // namespace zorp::ui
