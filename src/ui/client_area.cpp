/*
 * Paints the background and the visible pieces straight from the game, which is held by reference
 * and must outlive the widget. Nothing here watches the game, so a moved piece shows only at the
 * next repaint.
 */
#include "ui/client_area.h"

#include "ui/twips.h"

#include <QPainter>

namespace zorp::ui {

ClientArea::ClientArea(const Game &game, QWidget *parent) : QWidget(parent), game_(game) {
    setObjectName("Zorp");
}

void ClientArea::SetBackground(const QColor &colour) {
    background_ = colour;
    update();
}

void ClientArea::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    auto draw = [&painter](const std::array<Shape, 5> &pieces, const QColor &colour) {
        painter.setBrush(colour);
        for (const Shape &piece : pieces) {
            if (piece.visible) {
                painter.drawEllipse(TwipsRect(piece.left, piece.top, piece.width, piece.height));
            }
        }
    };
    draw(game_.Red, QColor(255, 0, 0));
    // Drawn last, yellow covers red where the two overlap.
    draw(game_.Yellow, QColor(255, 255, 0));
}

} // namespace zorp::ui
