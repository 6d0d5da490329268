/*
 * Applies the board's rules to a nine-character string that the caller owns; only ShiftRow and
 * LetPiecesFall change it. A slide can leave pieces hanging, so LetPiecesFall comes after
 * ShiftRow, before LowestEmptyCell or LineOwners is asked about the settled board. The cell
 * functions index directly, so nine cells and a valid column or handle are preconditions.
 */
#include "game/board.h"

#include <algorithm>
#include <array>

namespace zorp {

namespace {

constexpr std::size_t kCells = 9;
constexpr long kPiecesPerColour = 5;

} // namespace

bool IsBoardString(std::string_view board) {
    const auto count = [board](char letter) {
        return std::count(board.begin(), board.end(), letter);
    };
    // Three counts adding up to nine leave no room for another character.
    return board.size() == kCells && count(kEmptyCell) + count('r') + count('y') == kCells &&
           count('r') <= kPiecesPerColour && count('y') <= kPiecesPerColour;
}

int PieceCount(std::string_view board) {
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [](char cell) { return cell != kEmptyCell; }));
}

int LowestEmptyCell(std::string_view board, int column) {
    const int top = column - 1;
    const int middle = column + 2;
    const int bottom = column + 5;
    if (board[top] != kEmptyCell) {
        return -1;
    }
    // Relies on a settled column: an empty bottom means nothing hangs above it.
    if (board[bottom] == kEmptyCell) {
        return bottom;
    }
    return board[middle] == kEmptyCell ? middle : top;
}

int HandleRow(int handle) {
    return (handle - 1) % 3 + 1;
}

bool HandlePushesRight(int handle) {
    // Handle 8 gives 7 % 6 = 1, right; handle 10 gives 3, left.
    return (handle - 1) % 6 < 3;
}

void ShiftRow(std::string &board, int handle) {
    const int first = (HandleRow(handle) - 1) * 3;
    if (HandlePushesRight(handle)) {
        // Copying starts at the end that falls off, so each piece is read before being
        // overwritten.
        board[first + 2] = board[first + 1];
        board[first + 1] = board[first];
        board[first] = kEmptyCell;
    } else {
        board[first] = board[first + 1];
        board[first + 1] = board[first + 2];
        board[first + 2] = kEmptyCell;
    }
}

void LetPiecesFall(std::string &board) {
    // Pairs are {to, from}; with "r" in 0 and 3 above an empty 6, pass one fills 6 and pass two
    // fills 3.
    constexpr std::array<std::array<int, 2>, 6> kFalls = {
        {{3, 0}, {6, 3}, {4, 1}, {7, 4}, {5, 2}, {8, 5}}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto &[to, from] : kFalls) {
            if (board[to] == kEmptyCell && board[from] != kEmptyCell) {
                board[to] = board[from];
                board[from] = kEmptyCell;
            }
        }
    }
}

std::string LineOwners(std::string_view board) {
    constexpr std::array<std::array<int, 3>, 8> kLines = {{
        {0, 1, 2},
        {3, 4, 5},
        {6, 7, 8},
        {0, 3, 6},
        {1, 4, 7},
        {2, 5, 8},
        {0, 4, 8},
        {2, 4, 6},
    }};
    std::string owners;
    for (const auto &[a, b, c] : kLines) {
        if (board[a] != kEmptyCell && board[a] == board[b] && board[a] == board[c]) {
            owners += board[a];
        }
    }
    return owners;
}

} // namespace zorp
