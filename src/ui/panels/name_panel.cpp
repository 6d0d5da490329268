// Picture1 and Picture4, where the players type their names.

#include "ui/panels/name_panel.h"

#include "ui/panels/name_validator.h"
#include "ui/text/fonts.h"
#include "ui/text/name_text.h"
#include "ui/text/text_fit.h"

#include <QLabel>
#include <QLineEdit>

namespace zorp::ui {

NamePanel::NamePanel(const QString &name, const QString &labelName, const QString &prompt,
                     const QString &boxName, QWidget *parent)
    : Panel(name, parent) {
    auto *label = new QLabel(prompt);
    label->setObjectName(labelName);
    label->setFont(SansSerifFont(8.25, true));
    Place(label, 240, 240, 0, 0);
    SizeLabelWhenShown(label);

    box_ = new QLineEdit;
    box_->setObjectName(boxName);
    box_->setFrame(false);
    // The limit is counted in characters, not in the box's UTF-16 units.
    validator_ = new NameValidator(box_);
    box_->setValidator(validator_);
    connect(box_, &QLineEdit::textChanged, validator_, &NameValidator::SetCurrent);
    box_->setAlignment(Qt::AlignCenter);
    QPalette white = box_->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    box_->setPalette(white);
    Place(box_, 240, 600, 3135, 405);
    KeepFitted(box_, ImpactFont(15.75));
}

void NamePanel::SetName(const std::string &bytes) {
    // The limit is for typing and pasting; a longer name from the file is shown whole.
    box_->setValidator(nullptr);
    box_->setText(NameFromFile(bytes));
    box_->setValidator(validator_);
    fileBytes_ = bytes;
    fileText_ = box_->text();
}

std::string NamePanel::Name() const {
    const QString text = box_->text();
    return text == fileText_ ? fileBytes_ : text.toUtf8().toStdString();
}

} // namespace zorp::ui
