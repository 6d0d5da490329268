/*
 * Builds a panel with a bold prompt and a centred name box, both positioned in twips through
 * Place.
 */
#include "ui/name_panel.h"

#include "ui/fonts.h"
#include "ui/text_fit.h"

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
    // Counted in UTF-16 units, so an emoji that needs a surrogate pair uses two of the 16.
    box_->setMaxLength(16);
    box_->setAlignment(Qt::AlignCenter);
    QPalette white = box_->palette();
    white.setColor(QPalette::Base, Qt::white);
    // Set together with the white base, so a dark desktop theme cannot leave light text on white.
    white.setColor(QPalette::Text, Qt::black);
    box_->setPalette(white);
    Place(box_, 240, 600, 3135, 405);
    KeepFitted(box_, ImpactFont(15.75));
}

} // namespace zorp::ui
