#pragma once

namespace zorp {

// Whether a name drops the character, wherever the name comes from (typed, zorp.ini, a
// skin's title): the controls, C0, DEL and C1, since a line break would start a new setting
// line, and the bidirectional overrides and isolates, which could turn " vs. " round
// between two names. All of them lie in the Basic Multilingual Plane outside the
// surrogates, so each UTF-16 unit of a text may be asked as it stands.
bool NameDrops(char32_t codePoint);

} // namespace zorp
