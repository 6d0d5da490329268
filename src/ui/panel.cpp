/*
 * Sets up a white, boxed frame that takes focus by Tab and positions its children in twips.
 */
#include "ui/panel.h"

#include "ui/twips.h"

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
    // Hidden explicitly, so showing the parent does not show the panel.
    hide();
}

void Panel::Place(QWidget *child, int left, int top, int width, int height) {
    // Reparenting moves a widget to the corner and hides it, so it comes before the geometry.
    child->setParent(this);
    child->setGeometry(TwipsRect(left, top, width, height));
}

} // namespace zorp::ui
