#pragma once

#include "game/controls.h"

#include <array>
#include <string>
#include <string_view>

namespace zorp {

// What a screen reader says of the board: what a move did, whose turn it is, and what a column
// or a row holds. Rows and columns count from 1, rows from the top; handles are 1 to 12.

enum class RowStand { Centred, PushedLeft, PushedRight };

// Which way a row stands, read from its handles shown: an outer handle is shown only on the
// side the row stands away from.
RowStand RowStandOf(const std::array<ImageControl, 12> &handles, int row);

// "Yellow in column 2, bottom row." The board before and after the drop; a refused drop says
// why: "Column 2 is full." or "No piece left to drop."
std::string DropWords(std::string_view before, std::string_view after, int column);
// "Bottom row pushed left, a red piece fell off." The board before and after the slide, and
// where the row stands after it.
std::string SlideWords(std::string_view before, std::string_view after, int handle,
                       RowStand standAfter);
// "Red to move."
std::string TurnWords(bool redToMove);
// "New game. Bob opens with yellow." Red is player 1, yellow player 2.
std::string OpeningWords(bool redToMove, const std::string &player1, const std::string &player2);

// "Bottom row, column 2: yellow." for cell 0 to 8.
std::string CellWords(std::string_view board, int cell);
// "Top to bottom: empty, red, yellow."
std::string ColumnWords(std::string_view board, int column);
// "Bottom row, pushed left, left to right: red, empty, empty."
std::string RowWords(std::string_view board, int row, RowStand stand);

// The name of a handle, the same for a mouse player's tooltip and a screen reader:
// "Push bottom row left, outer handle".
std::string HandleName(int handle);

} // namespace zorp
