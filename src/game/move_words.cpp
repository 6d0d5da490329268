/*
 * Builds the sentences that speak a move, a handle or part of the board. A board is a string of
 * nine letters read row by row, so the cell at a row and column counted from 1 is (row - 1) * 3 +
 * column - 1. What a move did is found by comparing the board before it with the board after it,
 * and the small helpers below keep the wording the same in every sentence. No state is held
 * between calls.
 */
#include "game/move_words.h"

#include "game/board.h"

namespace zorp {

namespace {

constexpr std::array<const char *, 3> kRows = {"top", "middle", "bottom"};

// Any letter but 'r' and 'y' reads as empty.
const char *CellWord(char letter) {
    return letter == 'r' ? "red" : letter == 'y' ? "yellow" : "empty";
}

std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

// Takes rows 1 to 3; any other row makes at() throw, since row 0 turns into a huge index in the
// cast.
std::string RowName(int row) {
    return std::string(kRows.at(static_cast<std::size_t>(row - 1))) + " row";
}

// A cell past the end of a short board reads as empty, and so does a negative cell, which the
// callers' cast makes huge.
char CellAt(std::string_view board, std::size_t cell) {
    return cell < board.size() ? board[cell] : kEmptyCell;
}

std::string StandWords(RowStand stand) {
    switch (stand) {
    case RowStand::PushedLeft:
        return "pushed left";
    case RowStand::PushedRight:
        return "pushed right";
    default:
        return "centred";
    }
}

} // namespace

RowStand RowStandOf(const std::array<ImageControl, 12> &handles, int row) {
    const auto shown = [&handles](int handle) {
        return handles.at(static_cast<std::size_t>(handle - 1)).visible;
    };
    // Row 3 has outer handles 9 on the left and 12 on the right; with 9 shown the row stands
    // pushed left, whatever 12 says.
    if (shown(row + 6)) {
        return RowStand::PushedLeft;
    }
    if (shown(row + 9)) {
        return RowStand::PushedRight;
    }
    return RowStand::Centred;
}

std::string DropWords(std::string_view before, std::string_view after, int column) {
    // The landing cell comes from the board before the drop, as afterwards it is no longer the
    // lowest empty one.
    const int cell = LowestEmptyCell(before, column);
    if (cell < 0) {
        return "Column " + std::to_string(column) + " is full.";
    }
    // A refused drop on a column with room: the side to move has no piece left.
    if (CellAt(after, static_cast<std::size_t>(cell)) == kEmptyCell) {
        return "No piece left to drop.";
    }
    // The cell was empty before and is filled now, so its letter is the dropped piece. Cell 7
    // gives 7 / 3 + 1 = 3, the bottom row.
    const char *colour = CellAt(after, static_cast<std::size_t>(cell)) == 'r' ? "Red" : "Yellow";
    return std::string(colour) + " in column " + std::to_string(column) + ", " +
           RowName(cell / 3 + 1) + ".";
}

std::string SlideWords(std::string_view before, std::string_view after, int handle,
                       RowStand standAfter) {
    const int row = HandleRow(handle);
    const bool right = HandlePushesRight(handle);
    std::string words = Capitalised(RowName(row)) + " pushed " + (right ? "right" : "left");
    if (standAfter == RowStand::Centred) {
        words += ", now centred";
    }
    // The end cell the row moves towards loses its piece.
    const std::size_t end = static_cast<std::size_t>((row - 1) * 3 + (right ? 2 : 0));
    // Must be read from the board before the slide. For row 3 the end cell is 8 when pushed right
    // and 6 when pushed left.
    const char fallen = CellAt(before, end);
    if (fallen != kEmptyCell) {
        words += std::string(", a ") + CellWord(fallen) + " piece fell off";
    }
    // Whatever differs from the shifted row alone fell down into a gap.
    std::string shifted(before);
    // Works on a copy, since the caller's board is only viewed.
    ShiftRow(shifted, handle);
    if (shifted != after) {
        words += ", pieces above fell down";
    }
    return words + ".";
}

std::string TurnWords(bool redToMove) {
    return redToMove ? "Red to move." : "Yellow to move.";
}

std::string OpeningWords(bool redToMove, const std::string &player1, const std::string &player2) {
    const std::string &name = redToMove ? player1 : player2;
    const char *colour = redToMove ? "red" : "yellow";
    // A name may be empty or all blanks: then the colour alone is said.
    if (name.find_first_not_of(' ') == std::string::npos) {
        return std::string("New game. ") + Capitalised(colour) + " opens.";
    }
    return "New game. " + name + " opens with " + colour + ".";
}

std::string CellWords(std::string_view board, int cell) {
    // Cell 7 is row 7 / 3 + 1 = 3 and column 7 % 3 + 1 = 2: "Bottom row, column 2".
    return Capitalised(RowName(cell / 3 + 1)) + ", column " + std::to_string(cell % 3 + 1) + ": " +
           CellWord(CellAt(board, static_cast<std::size_t>(cell)));
}

std::string ColumnWords(std::string_view board, int column) {
    std::string words = "Top to bottom: ";
    for (int row = 0; row < 3; ++row) {
        // Column 2 reads cells 1, 4 and 7.
        words += CellWord(CellAt(board, static_cast<std::size_t>(row * 3 + column - 1)));
        words += row < 2 ? ", " : ".";
    }
    return words;
}

std::string RowWords(std::string_view board, int row, RowStand stand) {
    std::string words = Capitalised(RowName(row)) + ", " + StandWords(stand) + ", left to right: ";
    for (int column = 0; column < 3; ++column) {
        words += CellWord(CellAt(board, static_cast<std::size_t>((row - 1) * 3 + column)));
        words += column < 2 ? ", " : ".";
    }
    return words;
}

std::string HandleName(int handle) {
    // Handles 1 to 6 stand next to the board, 7 to 12 beyond them.
    return "Push " + RowName(HandleRow(handle)) + (HandlePushesRight(handle) ? " right" : " left") +
           (handle <= 6 ? ", inner handle" : ", outer handle");
}

} // namespace zorp
