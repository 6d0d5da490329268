#pragma once

#include <string>
#include <string_view>

namespace zorp {

// The board string: cell k is character k - 1, row by row from the top-left; "0" is an empty
// cell, "r" a red piece, "y" a yellow one.
inline constexpr std::string_view kEmptyBoard = "000000000";
inline constexpr char kEmptyCell = '0';

// Nine cells of "0", "r" and "y", with no more than the five pieces a colour has.
bool IsBoardString(std::string_view board);

int PieceCount(std::string_view board);

// The cell (0 to 8) a piece dropped into column 1 to 3 comes to rest in; -1 when the
// column's top cell is taken.
int LowestEmptyCell(std::string_view board, int column);

// The row, 1 to 3 from the top, that handle 1 to 12 slides; handles 1 to 3 and 7 to 9 push it
// right, the others left.
int HandleRow(int handle);
bool HandlePushesRight(int handle);

// The row of handle 1 to 12 one step over, the way the handle pushes it. The end cell it moves
// towards falls off; the cell at the other end is left empty.
void ShiftRow(std::string &board, int handle);

// Pieces left above an empty cell fall down. Two passes, each column top-to-middle then
// middle-to-bottom, so a top piece also follows a middle piece that fell in the first pass.
void LetPiecesFall(std::string &board);

// One letter per completed line, in the order rows, columns, diagonals: "", "r", "ry" and so on.
std::string LineOwners(std::string_view board);

} // namespace zorp
