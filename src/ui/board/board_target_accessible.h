// A column target or handle as a screen reader sees it: a push button.

#pragma once

#include <QAccessibleWidget>

namespace zorp::ui {

class ImageControlWidget;

// What a screen reader sees of a column target or handle: a push button whose press action
// does what a click does.
class BoardTargetAccessible : public QAccessibleWidget {
public:
    explicit BoardTargetAccessible(ImageControlWidget *target);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ImageControlWidget *Target() const;
};

} // namespace zorp::ui
