#pragma once

#include "game/board.h"
#include "game/controls.h"
#include "game/effects.h"
#include "game/move_result.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

// The game's whole state, kept as the window's controls keep it and read through accessors
// named after them, and the procedures that change it. Arrays are indexed from 0; SliderAt
// takes the 1-based control index.
class Game {
public:
    explicit Game(Effects &effects) : effects_(effects) {}

    // The board string, cell k being character k - 1.
    const std::string &Hokjes() const { return hokjes_; }
    const std::array<Shape, 5> &Red() const { return red_; }
    const std::array<Shape, 5> &Yellow() const { return yellow_; }
    // Row()[0..2] are the column targets Row1..Row3.
    const std::array<ImageControl, 3> &Row() const { return row_; }
    const std::array<ImageControl, 12> &Slider() const { return slider_; }
    const ImageControl &SliderAt(int index) const { return slider_.at(index - 1); }
    const std::string &Label1() const { return label1_; }
    // Names as typed (the name boxes) and as confirmed (the hidden labels).
    const std::string &Text1() const { return text1_; }
    const std::string &Text2() const { return text2_; }
    const std::string &Player1() const { return player1_; }
    const std::string &Player2() const { return player2_; }

    bool RedToMove() const { return row_[0].cursor == CursorPicture::IconRed; }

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

    // A move decides only: a finished game keeps its final position, its result in the status
    // line and the side to move until StartNextGame.
    MoveResult DropPiece(int column);
    MoveResult SlideRow(int handle);
    // After the end-of-game question, also when the players said No and then declined to
    // quit: the board reset, then the turn that the finishing move passes on.
    void StartNextGame();
    void RedrawBoard();
    void ToggleTurn();
    // GameOver with the texts when a line is complete, else Played; the turn is not passed.
    MoveResult CheckGameEnd();

    void StartupTurnRule();
    void LayoutColumnTargets();
    void LayoutHandles();
    void CentreAllRows();
    // Handles 1 to 12 first, then the column targets, as the window always does it.
    void SetBoardTargetsEnabled(bool enabled);

    // For tests and benchmarks: a board string and the handles shown (which way each row
    // stands), with the shapes redrawn from the board. False, with nothing changed, for a
    // board that breaks the board's rules or a handle that is not 1 to 12.
    bool SetPosition(std::string_view board, const std::vector<int> &visibleHandles);

private:
    ImageControl &Handle(int index) { return slider_.at(index - 1); }
    // The end of a completed move: the turn passes unless the game is over.
    MoveResult EndMove();

    Effects &effects_;
    std::string hokjes_{kEmptyBoard};
    std::array<Shape, 5> red_{};
    std::array<Shape, 5> yellow_{};
    std::array<ImageControl, 3> row_{};
    std::array<ImageControl, 12> slider_{};
    std::string label1_;
    std::string text1_;
    std::string text2_;
    std::string player1_ = "Player 1";
    std::string player2_ = "Player 2";
};

} // namespace zorp
