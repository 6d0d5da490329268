// The colour marks and swatches: filled rectangles with a black border.

#include "ui/panels/rectangle_shape.h"

#include <QPainter>

namespace zorp::ui {

RectangleShape::RectangleShape(const QColor &fill, QWidget *parent)
    : QWidget(parent), fill_(fill) {}

void RectangleShape::SetFill(const QColor &fill) {
    fill_ = fill;
    update();
}

void RectangleShape::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zorp::ui
