// The unseen notification through which a screen reader speaks what a move did.

#pragma once

#include <QWidget>

namespace zorp::ui {

// Speaks a text through the screen reader without moving the focus: an object of the
// notification role, shown anew with each text. Orca presents such an object when it is
// shown, while it ignores a changed name or description of the focused control. It draws
// nothing and takes no click or key.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);

    void Announce(const QString &text);
};

} // namespace zorp::ui
