#pragma once

#include <string>

namespace zorp {

// What zorp.ini carries between runs; the window copies it to and from its controls.
// The defaults are the controls as designed: empty texts, scroll bars at 0.
struct Settings {
    std::string skin;    // caption of `skin`; empty for the standard look
    int backColorR = 0;  // `RScroll`
    int backColorG = 0;  // `GScroll`
    int backColorB = 0;  // `Bscroll`
    int fontColorR = 0;  // `RScroll2`
    int fontColorG = 0;  // `GScroll2`
    int fontColorB = 0;  // `BScroll2`
    std::string player1; // text of `Text1`
    std::string player2; // text of `Text2`

    bool operator==(const Settings &) const = default;
};

} // namespace zorp
