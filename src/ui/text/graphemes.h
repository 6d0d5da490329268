// Characters as a player sees them, counted by ICU's grapheme rules.

#pragma once

#include <QString>
#include <vector>

namespace zorp::ui {

// Where each character as a player sees it (a grapheme cluster: a flag, an emoji family
// joined by ZWJ, a letter with its accents, a Hangul syllable of jamo) ends, in UTF-16 units,
// by the Unicode segmentation rules as ICU follows them.
std::vector<qsizetype> CharacterEnds(const QString &text);

int CountCharacters(const QString &text);

} // namespace zorp::ui
