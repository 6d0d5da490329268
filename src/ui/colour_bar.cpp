#include "ui/colour_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace zorp::ui {

ColourBar::ColourBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent) {
    setRange(0, 255);
    setSingleStep(1);
    setPageStep(16);
    // Dragging the thumb changes nothing until it is let go.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
}

void ColourBar::keyPressEvent(QKeyEvent *event) {
    // Qt's own scroll bar turns Left and Right round, and Page Up raises a horizontal bar.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

void ColourBar::paintEvent(QPaintEvent *event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // A dotted ring inside the thumb shows which bar the keys move.
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(thumb.adjusted(2, 2, -3, -3));
}

} // namespace zorp::ui
