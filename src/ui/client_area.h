#pragma once

#include "game/game.h"

#include <QColor>
#include <QWidget>

namespace zorp::ui {

// The window's surface under the menu bar: its background colour and the ten pieces,
// drawn behind every image control and panel.
class ClientArea : public QWidget {
    Q_OBJECT
public:
    ClientArea(const Game &game, QWidget *parent);
    void SetBackground(const QColor &colour);
    QColor Background() const { return background_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Game &game_;
    QColor background_{0, 128, 0};
};

} // namespace zorp::ui
