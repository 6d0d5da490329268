#pragma once

#include <string>

namespace zorp {

// The end-of-game texts; each draw is 0 to 3, a row of its table.
std::string DrawResultText(int draw);
std::string RedWinsText(int draw, const std::string &player1, const std::string &player2);
std::string YellowWinsText(int draw, const std::string &player1, const std::string &player2);
std::string PlayAgainPrompt(int draw);

// The integer part of four times a fraction in [0, 1).
int DrawOfFour(double fraction);

} // namespace zorp
