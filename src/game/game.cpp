#include "game/game.h"

#include "game/result_texts.h"

#include <algorithm>
#include <utility>

namespace zorp {

namespace {

constexpr int kCell = 1000;
constexpr int kStockSize = 250;
constexpr char kEmpty = '0';

// Left edges of the stock, index 1 at the right end.
constexpr std::array<int, 5> kStockLeft = {999, 750, 500, 250, 1};

int PieceCount(const std::string &board) {
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [](char cell) { return cell != kEmpty; }));
}

Shape *FirstFreePiece(std::array<Shape, 5> &pieces) {
    for (Shape &piece : pieces) {
        if (piece.width < kCell) {
            return &piece;
        }
    }
    return nullptr;
}

void PlaceOnCell(Shape &piece, int row, int column) {
    piece.top = kCell * row;
    piece.left = 1100 + kCell * column;
    piece.width = kCell;
    piece.height = kCell;
}

void LayOutStock(std::array<Shape, 5> &pieces, int top) {
    for (int i = 0; i < 5; ++i) {
        pieces[i].left = kStockLeft[i];
    }
    for (Shape &piece : pieces) {
        piece.top = top;
        piece.width = kStockSize;
        piece.height = kStockSize;
    }
}

} // namespace

MoveResult Game::DropPiece(int column) {
    if (column < 1 || column > 3) {
        return MoveResult::Refused;
    }
    const int top = column - 1;
    const int middle = column + 2;
    const int bottom = column + 5;
    if (Hokjes[top] != kEmpty) {
        return MoveResult::Refused;
    }
    int target = top;
    int targetTop = 1000;
    if (Hokjes[bottom] == kEmpty) {
        target = bottom;
        targetTop = 3000;
    } else if (Hokjes[middle] == kEmpty) {
        target = middle;
        targetTop = 2000;
    }

    const bool red = RedToMove();
    // A side with all its pieces on the board cannot drop; the click costs no turn.
    Shape *piece = FirstFreePiece(red ? Red : Yellow);
    if (piece == nullptr) {
        return MoveResult::Refused;
    }
    piece->visible = false;
    piece->width = kCell;
    piece->height = kCell;
    piece->left = kCell * column + 1100;
    piece->top = targetTop;
    piece->visible = true;

    Hokjes[target] = red ? 'r' : 'y';
    effects_.PlaySound(Sound::SoundMove);
    if (CheckGameEnd() == MoveResult::Quit) {
        return MoveResult::Quit;
    }
    ToggleTurn();
    return MoveResult::Done;
}

void Game::NewGame() {
    Hokjes = kEmptyBoard;
}

void Game::SetText1(std::string text) {
    Text1 = std::move(text);
}

void Game::SetText2(std::string text) {
    Text2 = std::move(text);
}

void Game::ConfirmPlayer1() {
    Player1 = Text1;
    SetBoardTargetsEnabled(true);
}

void Game::ConfirmPlayer2() {
    Player2 = Text2;
    SetBoardTargetsEnabled(true);
    Label1 = Player1 + " vs. " + Player2;
    ShowBoard();
    RedrawBoard();
}

void Game::ShowBoard() {
    for (ImageControl &target : Row) {
        target.visible = true;
    }
    CentreAllRows();
}

void Game::RedrawBoard() {
    for (int i = 0; i < 5; ++i) {
        Red[i].visible = false;
        Yellow[i].visible = false;
    }
    LayOutStock(Red, 1);
    LayOutStock(Yellow, 250);
    for (int cell = 0; cell < 9; ++cell) {
        const char letter = Hokjes[cell];
        if (letter != 'r' && letter != 'y') {
            continue;
        }
        Shape *piece = FirstFreePiece(letter == 'r' ? Red : Yellow);
        if (piece != nullptr) {
            PlaceOnCell(*piece, cell / 3 + 1, cell % 3 + 1);
        }
    }
    for (int i = 0; i < 5; ++i) {
        Red[i].visible = true;
        Yellow[i].visible = true;
    }
}

void Game::ToggleTurn() {
    const CursorPicture next = RedToMove() ? CursorPicture::IconYellow : CursorPicture::IconRed;
    for (ImageControl &target : Row) {
        target.cursor = next;
    }
}

void Game::StartupTurnRule() {
    // Player1 still holds "Player 1" at start-up, so yellow always begins.
    const CursorPicture first =
        Player1 == "Red" ? CursorPicture::IconRed : CursorPicture::IconYellow;
    for (ImageControl &target : Row) {
        target.cursor = first;
    }
}

void Game::LayoutColumnTargets() {
    for (int i = 0; i < 3; ++i) {
        Row[i].left = 2100 + kCell * i;
        Row[i].top = 1000;
        Row[i].width = kCell;
        Row[i].height = 3 * kCell;
    }
}

void Game::LayoutHandles() {
    struct Group {
        int first;
        int left;
        CursorPicture cursor;
    };
    constexpr std::array<Group, 4> kGroups = {{
        {1, 1100, CursorPicture::SlideRightIcon},
        {7, 100, CursorPicture::SlideRightIcon},
        {4, 5100, CursorPicture::SlideLeftIcon},
        {10, 6100, CursorPicture::SlideLeftIcon},
    }};
    for (const Group &group : kGroups) {
        for (int row = 1; row <= 3; ++row) {
            ImageControl &handle = SliderAt(group.first + row - 1);
            handle.left = group.left;
            handle.top = kCell * row;
            handle.width = kCell;
            handle.height = kCell;
            handle.cursor = group.cursor;
        }
    }
}

void Game::CentreAllRows() {
    for (int i = 1; i <= 6; ++i) {
        SliderAt(i).visible = true;
    }
    for (int i = 7; i <= 12; ++i) {
        SliderAt(i).visible = false;
    }
}

void Game::SetBoardTargetsEnabled(bool enabled) {
    for (ImageControl &handle : Slider) {
        handle.enabled = enabled;
    }
    for (ImageControl &target : Row) {
        target.enabled = enabled;
    }
}

MoveResult Game::SlideRow(int h) {
    if (h < 1 || h > 12) {
        return MoveResult::Refused;
    }
    // The handle's left edge picks the rule; an index that would leave the twelve handles
    // counts as a handle out of place.
    auto show = [this](int hide, int reveal) {
        if (hide < 1 || hide > 12 || reveal < 1 || reveal > 12) {
            return false;
        }
        SliderAt(hide).visible = false;
        SliderAt(reveal).visible = true;
        return true;
    };
    auto visible = [this](int i) { return i >= 1 && i <= 12 && SliderAt(i).visible; };
    bool moved = false;
    switch (SliderAt(h).left) {
    case 1100:
        moved = visible(h + 6) ? show(h + 6, h + 3) : show(h, h + 9);
        break;
    case 100:
        moved = show(h, h - 3);
        break;
    case 5100:
        moved = visible(h + 6) ? show(h + 6, h - 3) : show(h, h + 3);
        break;
    case 6100:
        moved = show(h, h - 9);
        break;
    default:
        break;
    }
    if (!moved) {
        return MoveResult::Refused;
    }

    const int before = PieceCount(Hokjes);
    const int kind = (h - 1) % 6; // 0..2 push a row right, 3..5 push it left
    const int first = (kind % 3) * 3;
    std::string &b = Hokjes;
    if (kind < 3) {
        b[first + 2] = b[first + 1];
        b[first + 1] = b[first];
        b[first] = kEmpty;
    } else {
        b[first] = b[first + 1];
        b[first + 1] = b[first + 2];
        b[first + 2] = kEmpty;
    }
    effects_.PlaySound(Sound::SoundSlide);

    // Two passes, each top-to-middle then middle-to-bottom per column, catch every fall.
    constexpr std::array<std::array<int, 2>, 6> kFalls = {
        {{3, 0}, {6, 3}, {4, 1}, {7, 4}, {5, 2}, {8, 5}}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto &[to, from] : kFalls) {
            if (b[to] == kEmpty && b[from] != kEmpty) {
                b[to] = b[from];
                b[from] = kEmpty;
            }
        }
    }
    if (PieceCount(Hokjes) != before) {
        effects_.PlaySound(Sound::SoundSlideRinkel);
    }
    RedrawBoard();
    if (CheckGameEnd() == MoveResult::Quit) {
        return MoveResult::Quit;
    }
    ToggleTurn();
    return MoveResult::Done;
}

MoveResult Game::CheckGameEnd() {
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
    const std::string cells = Hokjes;
    std::string owners;
    for (const auto &[a, b, c] : kLines) {
        if (cells[a] != kEmpty && cells[a] == cells[b] && cells[a] == cells[c]) {
            owners += cells[a];
        }
    }
    if (owners.empty()) {
        return MoveResult::Done;
    }

    std::string result;
    if (owners == "yr" || owners == "ry") {
        Label1 = "It's a draw!";
        result = DrawResultText(DrawOfFour(effects_.RandomFraction()));
    } else if (owners == "r" || owners == "rr") {
        Label1 = Text1 + " wins!";
        result = RedWinsText(DrawOfFour(effects_.RandomFraction()), Text1, Text2);
    } else if (owners == "y" || owners == "yy") {
        Label1 = Text2 + " wins!";
        result = YellowWinsText(DrawOfFour(effects_.RandomFraction()), Text1, Text2);
    }
    const std::string prompt = PlayAgainPrompt(DrawOfFour(effects_.RandomFraction()));

    if (!effects_.AskYesNo(result + '\r' + prompt) && effects_.QuitGame() == MoveResult::Quit) {
        return MoveResult::Quit;
    }
    CentreAllRows();
    Hokjes = kEmptyBoard;
    Label1.clear();
    RedrawBoard();
    return MoveResult::Done;
}

} // namespace zorp
