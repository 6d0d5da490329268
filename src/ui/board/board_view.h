// The board: client area, column targets, handles, cells and status line, drawn from Game.

#pragma once

#include "game/game.h"

#include <QColor>
#include <QWidget>
#include <array>

class QLabel;

namespace zorp::ui {

class Announcer;
class ImageControlWidget;

// The window's surface under the menu bar: the background colour and the ten pieces, the
// sound holders, the status line `Label1`, the column targets `Row1`..`Row3` and the
// handles `Slider`(1..12). It draws `Game` and reports clicks; it never changes the game.
// The panels are its children too, created after the board so they lie above it.
class BoardView : public QWidget {
    Q_OBJECT
public:
    BoardView(const Game &game, QWidget *parent);

    // Copies the state of the targets and the status text from the game to the controls.
    void Refresh();

    // The targets in the keyboard order: the column targets from left to right, then the
    // handles row by row from the top, each row from left to right.
    const std::array<ImageControlWidget *, 15> &KeyboardOrder() const { return keyboardOrder_; }
    // While a game is played (names confirmed) the shown and enabled targets take the
    // keyboard focus; otherwise none does.
    void SetKeyboardPlay(bool on);
    // The focus onto the first target in the keyboard order that takes it; false when none does.
    bool FocusFirstTarget();
    // Until FocusAfterSlide, a focused target that the refreshes hide keeps the focus and stays
    // shown, so nothing else is focused before the move has been told.
    void HoldFocus();
    // The held focus moves off a hidden target onto the target now in its place, else the
    // nearest on its side of the board, and the target is hidden.
    void FocusAfterSlide();

    // A panel over the board that leaves the targets enabled: a screen reader's press on a
    // target it covers is refused.
    void AddCover(QWidget *cover);

    // Spoken by a screen reader at once, wherever the focus is.
    void Announce(const QString &text);

    void SetBackground(const QColor &colour);
    QColor Background() const { return background_; }
    void SetStatusColour(const QColor &colour);
    void PlaceStatusLine(const QRect &place);

    // Column 1 to 3; the twelve handles always show one picture. Each control keeps the
    // picture scaled once to the size it is drawn at, however big the picture given.
    void SetColumnPicture(int column, const QImage &picture);
    void SetHandlePicture(const QImage &picture);
    QSize ColumnDrawnSize(int column) const;
    QSize HandleDrawnSize() const;

signals:
    void ColumnClicked(int column);
    void HandleClicked(int handle);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The arrow keys move the focus to the nearest target that way.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildSoundHolders();
    void BuildStatusLine();
    void BuildTargets();
    void BuildCells();
    void ShowCells(bool shown);
    void NameForScreenReaders();
    void ShowFocusFrame(bool shown);
    const ImageControl &ControlOf(const ImageControlWidget *target) const;
    void ApplyTargets();
    void MoveFocusOffGoingTarget();
    ImageControlWidget *NearestOnTheSameSide(const ImageControlWidget *going) const;
    void DescribeForScreenReaders();

    const Game &game_;
    QColor background_{0, 128, 0};
    QLabel *label1_ = nullptr;
    Announcer *announcer_ = nullptr;
    std::array<ImageControlWidget *, 3> row_{};
    std::array<ImageControlWidget *, 12> slider_{};
    std::array<ImageControlWidget *, 15> keyboardOrder_{};
    bool focusHeld_ = false;
    // Cells 1 to 9, drawing nothing: they tell a screen reader what lies in each cell.
    std::array<QLabel *, 9> cell_{};
};

} // namespace zorp::ui
