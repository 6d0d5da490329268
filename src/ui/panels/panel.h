// A white picture box panel that lies above the board.

#pragma once

#include <QFrame>

namespace zorp::ui {

// A white picture box panel inside the window; it lies above everything drawn on the
// window's surface and takes part in the keyboard order.
class Panel : public QFrame {
    Q_OBJECT
public:
    Panel(const QString &name, QWidget *parent);
    // Places a child by its twips inside the panel.
    void Place(QWidget *child, int left, int top, int width, int height);
    void setVisible(bool visible) override;
};

} // namespace zorp::ui
