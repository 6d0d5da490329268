// Picture1 and Picture4, where the players type their names.

#pragma once

#include "ui/panels/panel.h"

#include <string>

class QLineEdit;

namespace zorp::ui {

class NameValidator;

// A name prompt with its borderless name box of at most 16 characters.
class NamePanel : public Panel {
    Q_OBJECT
public:
    NamePanel(const QString &name, const QString &labelName, const QString &prompt,
              const QString &boxName, QWidget *parent);
    QLineEdit *Box() const { return box_; }

    // Shows a name read from zorp.ini.
    void SetName(const std::string &bytes);
    // The name as zorp.ini gets it: the bytes it was read as until the player changes it.
    std::string Name() const;

private:
    QLineEdit *box_ = nullptr;
    NameValidator *validator_ = nullptr;
    std::string fileBytes_;
    QString fileText_;
};

} // namespace zorp::ui
