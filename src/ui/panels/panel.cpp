// A white picture box panel that lies above the board.

#include "ui/panels/panel.h"

#include "ui/twips.h"

#include <QApplication>

namespace zorp::ui {

Panel::Panel(const QString &name, QWidget *parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setFocusPolicy(Qt::TabFocus);
    hide();
}

void Panel::Place(QWidget *child, int left, int top, int width, int height) {
    child->setParent(this);
    child->setGeometry(TwipsRect(left, top, width, height));
}

// A hidden panel keeps no keyboard focus. With no other control shown to take it, Qt leaves
// the focus on the hidden control, which then takes the player's keys: a name box's Enter
// would confirm the name again in the middle of a game.
void Panel::setVisible(bool visible) {
    QFrame::setVisible(visible);
    QWidget *focus = QApplication::focusWidget();
    if (!visible && focus != nullptr && (focus == this || isAncestorOf(focus))) {
        focus->clearFocus();
    }
}

} // namespace zorp::ui
