// A column target or handle as a screen reader sees it: a push button.

#include "ui/board/board_target_accessible.h"

#include "ui/board/image_control_widget.h"

namespace zorp::ui {

BoardTargetAccessible::BoardTargetAccessible(ImageControlWidget *target)
    : QAccessibleWidget(target, QAccessible::Button) {}

ImageControlWidget *BoardTargetAccessible::Target() const {
    return static_cast<ImageControlWidget *>(widget());
}

QStringList BoardTargetAccessible::actionNames() const {
    // The AT-SPI bridge answers a DoAction by whether the action is listed, and finds it by its
    // index: a press no one could see lists nothing, so the reader hears it was not done and no
    // other action takes the press's place.
    if (!Target()->CouldBePressed()) {
        return {};
    }
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void BoardTargetAccessible::doAction(const QString &actionName) {
    if (!Target()->CouldBePressed()) {
        return;
    }
    if (actionName == pressAction()) {
        Target()->Press();
        return;
    }
    // Neither a hidden target, which would take the focus once shown, nor one outside the
    // keyboard order, which would take it from a name box.
    if (actionName == setFocusAction() && (!Target()->isVisible() || !Target()->isEnabled() ||
                                           Target()->focusPolicy() == Qt::NoFocus)) {
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace zorp::ui
