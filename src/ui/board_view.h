#pragma once

#include "game/game.h"

#include <QColor>
#include <QWidget>
#include <array>

class QLabel;

namespace zorp::ui {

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

private:
    void BuildSoundHolders();
    void BuildStatusLine();
    void BuildTargets();
    void NameForScreenReaders();

    const Game &game_;
    QColor background_{0, 128, 0};
    QLabel *label1_ = nullptr;
    std::array<ImageControlWidget *, 3> row_{};
    std::array<ImageControlWidget *, 12> slider_{};
};

} // namespace zorp::ui
