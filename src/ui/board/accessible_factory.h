// The accessibility layer told which accessible stands for a widget class of the game's own.

#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

namespace zorp::ui {

// Every widget of class `Widget` is presented to screen readers as `Accessible`, made from
// it. Installed once, however often asked.
template <class Widget, class Accessible> void InstallAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString &className, QObject *object) -> QAccessibleInterface * {
                if (object == nullptr || !object->isWidgetType() ||
                    className != QLatin1String(Widget::staticMetaObject.className())) {
                    return nullptr;
                }
                return new Accessible(static_cast<Widget *>(object));
            });
        return true;
    }();
    (void)installed;
}

} // namespace zorp::ui
