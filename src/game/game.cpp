/*
 * Carries out drops and slides and keeps the drawn pieces in step with the board string. Both
 * kinds of move refuse before changing anything, then update the string, play a sound and finish
 * in EndMove, which looks for completed lines and passes the turn if there are none. The string
 * decides where pieces stand: a drop moves one shape to match, while a slide redraws them all. The
 * side to move lives in the column targets' cursors, and each row's offset in which of its handles
 * are visible. A finished game waits for StartNextGame.
 */
#include "game/game.h"

#include "game/layout.h"
#include "game/result_texts.h"

#include <utility>

namespace zorp {

namespace {

// Width is the only mark of a free piece: stock pieces are 250 wide and placed ones 1000. The
// result is null once all five are placed.
Shape *FirstFreePiece(std::array<Shape, 5> &pieces) {
    for (Shape &piece : pieces) {
        if (piece.width < layout::kCell) {
            return &piece;
        }
    }
    return nullptr;
}

void PlaceOnCell(Shape &piece, int row, int column) {
    piece.top = layout::RowTop(row);
    piece.left = layout::ColumnLeft(column);
    piece.width = layout::kCell;
    piece.height = layout::kCell;
}

void LayOutStock(std::array<Shape, 5> &pieces, int top) {
    for (int i = 0; i < 5; ++i) {
        pieces[i].left = layout::kStockLeft[i];
    }
    for (Shape &piece : pieces) {
        piece.top = top;
        piece.width = layout::kStockSize;
        piece.height = layout::kStockSize;
    }
}

} // namespace

MoveResult Game::DropPiece(int column) {
    if (column < 1 || column > 3) {
        return {};
    }
    const int target = LowestEmptyCell(hokjes_, column);
    if (target < 0) {
        return {};
    }

    const bool red = RedToMove();
    // A side with all its pieces on the board cannot drop; the click costs no turn.
    Shape *piece = FirstFreePiece(red ? red_ : yellow_);
    if (piece == nullptr) {
        return {};
    }
    piece->visible = false;
    piece->width = layout::kCell;
    piece->height = layout::kCell;
    piece->left = layout::ColumnLeft(column);
    // Cell 7 becomes row 3, so the piece's top is 3000.
    piece->top = layout::RowTop(target / 3 + 1);
    piece->visible = true;

    hokjes_[target] = red ? 'r' : 'y';
    effects_.PlaySound(Sound::SoundMove);
    return EndMove();
}

void Game::NewGame() {
    // Only the string is emptied here; the shapes keep their old places until RedrawBoard runs, as
    // ConfirmPlayer2 makes it do.
    hokjes_ = kEmptyBoard;
}

void Game::SetText1(std::string text) {
    text1_ = std::move(text);
}

void Game::SetText2(std::string text) {
    text2_ = std::move(text);
}

void Game::ConfirmPlayer1() {
    player1_ = text1_;
    SetBoardTargetsEnabled(true);
}

void Game::ConfirmPlayer2() {
    player2_ = text2_;
    SetBoardTargetsEnabled(true);
    label1_ = player1_ + " vs. " + player2_;
    ShowBoard();
    RedrawBoard();
}

void Game::ShowBoard() {
    for (ImageControl &target : row_) {
        target.visible = true;
    }
    CentreAllRows();
}

void Game::RedrawBoard() {
    for (int i = 0; i < 5; ++i) {
        red_[i].visible = false;
        yellow_[i].visible = false;
    }
    // The stock must be laid out before the cells are read: it shrinks every piece below cell
    // size, which lets FirstFreePiece hand them all out again.
    LayOutStock(red_, layout::kRedStockTop);
    LayOutStock(yellow_, layout::kYellowStockTop);
    for (int cell = 0; cell < 9; ++cell) {
        const char letter = hokjes_[cell];
        if (letter != 'r' && letter != 'y') {
            continue;
        }
        Shape *piece = FirstFreePiece(letter == 'r' ? red_ : yellow_);
        if (piece != nullptr) {
            PlaceOnCell(*piece, cell / 3 + 1, cell % 3 + 1);
        }
    }
    for (int i = 0; i < 5; ++i) {
        red_[i].visible = true;
        yellow_[i].visible = true;
    }
}

void Game::ToggleTurn() {
    // RedToMove looks at the first target alone, so all three cursors must change together. Any
    // cursor other than the red one counts as yellow's turn.
    const CursorPicture next = RedToMove() ? CursorPicture::IconYellow : CursorPicture::IconRed;
    for (ImageControl &target : row_) {
        target.cursor = next;
    }
}

void Game::StartupTurnRule() {
    // Player1 still holds "Player 1" at start-up, so yellow always begins.
    const CursorPicture first =
        player1_ == "Red" ? CursorPicture::IconRed : CursorPicture::IconYellow;
    for (ImageControl &target : row_) {
        target.cursor = first;
    }
}

void Game::LayoutColumnTargets() {
    for (int i = 0; i < 3; ++i) {
        row_[i].left = layout::ColumnLeft(i + 1);
        row_[i].top = layout::kColumnTargetTop;
        row_[i].width = layout::kCell;
        row_[i].height = layout::kColumnTargetHeight;
    }
}

// SlideRow chooses its rule by a handle's left edge. Before this runs every left edge is 0, which
// matches no rule, so slides are refused.
void Game::LayoutHandles() {
    for (const layout::HandleGroup &group : layout::kHandleGroups) {
        for (int row = 1; row <= 3; ++row) {
            ImageControl &handle = Handle(group.first + row - 1);
            handle.left = group.left;
            handle.top = layout::RowTop(row);
            handle.width = layout::kCell;
            handle.height = layout::kCell;
            handle.cursor = group.cursor;
        }
    }
}

// A centred row shows its two inner handles, one on each side, and hides both outer ones.
void Game::CentreAllRows() {
    for (int i = 1; i <= 6; ++i) {
        Handle(i).visible = true;
    }
    for (int i = 7; i <= 12; ++i) {
        Handle(i).visible = false;
    }
}

void Game::SetBoardTargetsEnabled(bool enabled) {
    for (ImageControl &handle : slider_) {
        handle.enabled = enabled;
    }
    for (ImageControl &target : row_) {
        target.enabled = enabled;
    }
}

MoveResult Game::SlideRow(int h) {
    if (h < 1 || h > 12) {
        return {};
    }
    // The handle's left edge picks the rule; an index that would leave the twelve handles
    // counts as a handle out of place.
    auto show = [this](int hide, int reveal) {
        // Both indexes are checked before either handle changes, so a refused slide leaves the row
        // as it was.
        if (hide < 1 || hide > 12 || reveal < 1 || reveal > 12) {
            return false;
        }
        Handle(hide).visible = false;
        Handle(reveal).visible = true;
        return true;
    };
    auto visible = [this](int i) { return i >= 1 && i <= 12 && SliderAt(i).visible; };
    bool moved = false;
    // Row 1 owns handles 1, 4, 7 and 10. From the centre, handle 1 hides itself and reveals 10, so
    // the row stands to the right with 4 and 10 showing. Pressing either of those hides 10 and
    // reveals 1, which centres the row again. Handles 4 and 7 mirror this on the left. Each slide
    // swaps one handle for another, so a row keeps two visible.
    switch (SliderAt(h).left) {
    case layout::kInnerLeftHandles:
        moved = visible(h + 6) ? show(h + 6, h + 3) : show(h, h + 9);
        break;
    case layout::kOuterLeftHandles:
        moved = show(h, h - 3);
        break;
    case layout::kInnerRightHandles:
        moved = visible(h + 6) ? show(h + 6, h - 3) : show(h, h + 3);
        break;
    case layout::kOuterRightHandles:
        moved = show(h, h - 9);
        break;
    default:
        break;
    }
    if (!moved) {
        return {};
    }

    const int before = PieceCount(hokjes_);
    ShiftRow(hokjes_, h);
    effects_.PlaySound(Sound::SoundSlide);
    LetPiecesFall(hokjes_);
    // Falling never changes the count, so a lower count means the shift pushed a piece off the
    // end. For example, "rry" pushed right becomes "0rr".
    if (PieceCount(hokjes_) != before) {
        effects_.PlaySound(Sound::SoundSlideRinkel);
    }
    // The redraw returns a piece that fell off to its owner's stock, where it can be dropped
    // again.
    RedrawBoard();
    return EndMove();
}

MoveResult Game::EndMove() {
    MoveResult result = CheckGameEnd();
    if (result.outcome == Outcome::Played) {
        ToggleTurn();
    }
    return result;
}

MoveResult Game::CheckGameEnd() {
    const std::string owners = LineOwners(hokjes_);
    if (owners.empty()) {
        return {Outcome::Played, {}, {}};
    }

    std::string result;
    // A slide can complete lines for both colours at once, which is a draw. With five pieces a
    // colour, two lines of one colour must share a cell, and "rr" or "yy" is still a single win.
    if (owners == "yr" || owners == "ry") {
        label1_ = "It's a draw!";
        result = DrawResultText(DrawOfFour(effects_.RandomFraction()));
    } else if (owners == "r" || owners == "rr") {
        label1_ = text1_ + " wins!";
        result = RedWinsText(DrawOfFour(effects_.RandomFraction()), text1_, text2_);
    } else if (owners == "y" || owners == "yy") {
        label1_ = text2_ + " wins!";
        result = YellowWinsText(DrawOfFour(effects_.RandomFraction()), text1_, text2_);
    }
    // A finished game takes two random fractions, the result text's first and the prompt's second,
    // so their order decides which texts a repeatable source gives.
    const std::string prompt = PlayAgainPrompt(DrawOfFour(effects_.RandomFraction()));
    return {Outcome::GameOver, label1_, result + '\r' + prompt};
}

void Game::StartNextGame() {
    CentreAllRows();
    hokjes_ = kEmptyBoard;
    label1_.clear();
    RedrawBoard();
    // EndMove left the turn with the side that made the finishing move, so after a move by red,
    // yellow begins the next game.
    ToggleTurn();
}

bool Game::SetPosition(std::string_view board, const std::vector<int> &visibleHandles) {
    if (!IsBoardString(board)) {
        return false;
    }
    // Every handle is checked before the first write, which keeps a rejected call free of changes.
    // An accepted one leaves the side to move alone and does not look for completed lines.
    for (int h : visibleHandles) {
        if (h < 1 || h > 12) {
            return false;
        }
    }
    hokjes_ = board;
    for (int h = 1; h <= 12; ++h) {
        Handle(h).visible = false;
    }
    for (int h : visibleHandles) {
        Handle(h).visible = true;
    }
    RedrawBoard();
    return true;
}

} // namespace zorp
