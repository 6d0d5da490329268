#pragma once

#include "ui/panel.h"

class QLineEdit;

namespace zorp::ui {

// A name prompt with its borderless name box of at most 16 characters.
class NamePanel : public Panel {
    Q_OBJECT
public:
    NamePanel(const QString &name, const QString &labelName, const QString &prompt,
              const QString &boxName, QWidget *parent);
    QLineEdit *Box() const { return box_; }

private:
    QLineEdit *box_ = nullptr;
};

} // namespace zorp::ui
