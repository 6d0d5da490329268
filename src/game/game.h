#pragma once

#include "game/controls.h"
#include "game/effects.h"
#include "game/move_result.h"

#include <array>
#include <string>
#include <string_view>

namespace zorp {

// The board string with no piece on it.
inline constexpr std::string_view kEmptyBoard = "000000000";

// The game's whole state, kept as the window's controls keep it, and the procedures that
// work on it. Arrays are indexed from 0; the helpers below take the 1-based control index.
class Game {
public:
    explicit Game(Effects &effects) : effects_(effects) {}

    // The board string, cell k being character k - 1.
    std::string Hokjes{kEmptyBoard};
    std::array<Shape, 5> Red{};
    std::array<Shape, 5> Yellow{};
    // Row[0..2] are the column targets Row1..Row3.
    std::array<ImageControl, 3> Row{};
    std::array<ImageControl, 12> Slider{};
    std::string Label1;
    // Names as typed (the name boxes) and as confirmed (the hidden labels).
    std::string Text1;
    std::string Text2;
    std::string Player1 = "Player 1";
    std::string Player2 = "Player 2";

    ImageControl &SliderAt(int index) { return Slider.at(index - 1); }
    const ImageControl &SliderAt(int index) const { return Slider.at(index - 1); }

    bool RedToMove() const { return Row[0].cursor == CursorPicture::IconRed; }

    // "Normal": the board string is emptied while the name panels are open.
    void NewGame();
    // What the players type into the name boxes, kept as it changes.
    void SetText1(std::string text);
    void SetText2(std::string text);
    // Enter in a name box: the typed name becomes the confirmed one and the board targets
    // are enabled again; the second one also opens the game.
    void ConfirmPlayer1();
    void ConfirmPlayer2();
    // Shows the column targets and centres every row.
    void ShowBoard();

    MoveResult DropPiece(int column);
    MoveResult SlideRow(int handle);
    void RedrawBoard();
    void ToggleTurn();
    // Done when play goes on (with or without a finished game), Quit when the players
    // confirmed quitting and nothing more may happen.
    MoveResult CheckGameEnd();

    void StartupTurnRule();
    void LayoutColumnTargets();
    void LayoutHandles();
    void CentreAllRows();
    // Handles 1 to 12 first, then the column targets, as the window always does it.
    void SetBoardTargetsEnabled(bool enabled);

private:
    Effects &effects_;
};

} // namespace zorp
