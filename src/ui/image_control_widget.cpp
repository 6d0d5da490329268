/*
 * Stretches a picture over a widget and turns a left press and release into one signal. The press
 * handler only notes the button; the release handler decides.
 */
#include "ui/image_control_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace zorp::ui {

ImageControlWidget::ImageControlWidget(QWidget *parent) : QWidget(parent) {
    // Qt fills no background, so the parent shows through the picture's transparent parts.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageControlWidget::SetPicture(const QPixmap &picture) {
    picture_ = picture;
    update();
}

QSize ImageControlWidget::DrawnSize() const {
    return size() * devicePixelRatioF();
}

void ImageControlWidget::paintEvent(QPaintEvent *) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

void ImageControlWidget::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void ImageControlWidget::mouseReleaseEvent(QMouseEvent *event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    // Cleared before the signal, so a slot finds no press pending.
    pressed_ = false;
    if (click) {
        emit Clicked();
    }
}

} // namespace zorp::ui
