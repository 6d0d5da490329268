// One colour component's scroll bar, 0 to 255.

#include "ui/panels/colour_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <utility>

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
    // Qt's own horizontal scroll bar turns Left and Right round.
    static constexpr std::pair<int, SliderAction> kKeys[] = {
        {Qt::Key_Left, SliderSingleStepSub},  {Qt::Key_Up, SliderSingleStepSub},
        {Qt::Key_Right, SliderSingleStepAdd}, {Qt::Key_Down, SliderSingleStepAdd},
        {Qt::Key_PageUp, SliderPageStepSub},  {Qt::Key_PageDown, SliderPageStepAdd},
        {Qt::Key_Home, SliderToMinimum},      {Qt::Key_End, SliderToMaximum},
    };
    for (const auto &[key, action] : kKeys) {
        if (event->key() == key) {
            triggerAction(action);
            event->accept();
            return;
        }
    }
    QScrollBar::keyPressEvent(event);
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
