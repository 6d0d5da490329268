// Characters as a player sees them, counted by ICU's grapheme rules.

#include "ui/text/graphemes.h"

#include <memory>
#include <unicode/ubrk.h>

namespace zorp::ui {

namespace {

struct CloseBreakIterator {
    void operator()(UBreakIterator *iterator) const { ubrk_close(iterator); }
};

} // namespace

std::vector<qsizetype> CharacterEnds(const QString &text) {
    std::vector<qsizetype> ends;
    if (text.isEmpty()) {
        return ends;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Qt 6.4's own boundary finder predates the rules for emoji sequences, and splits some.
    const std::unique_ptr<UBreakIterator, CloseBreakIterator> boundaries(
        ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar *>(text.utf16()),
                  static_cast<int32_t>(text.size()), &status));
    if (U_FAILURE(status)) {
        // Without ICU's data every UTF-16 unit counts, which never lets a name grow longer.
        for (qsizetype end = 1; end <= text.size(); ++end) {
            ends.push_back(end);
        }
        return ends;
    }
    for (int32_t end = ubrk_next(boundaries.get()); end != UBRK_DONE;
         end = ubrk_next(boundaries.get())) {
        ends.push_back(end);
    }
    return ends;
}

int CountCharacters(const QString &text) {
    return static_cast<int>(CharacterEnds(text).size());
}

} // namespace zorp::ui
