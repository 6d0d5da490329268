// The accessibility layer told which accessible stands for an object of the game's own.

#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

namespace zorp::ui {

// Installs `factory` once, however often asked.
template <QAccessible::InterfaceFactory factory> void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

// `Accessible` made from a widget of class `Widget`; nothing for any other object.
template <class Widget, class Accessible>
QAccessibleInterface *WidgetAccessible(const QString &className, QObject *object) {
    if (object == nullptr || !object->isWidgetType() ||
        className != QLatin1String(Widget::staticMetaObject.className())) {
        return nullptr;
    }
    return new Accessible(static_cast<Widget *>(object));
}

// Every widget of class `Widget` is presented to screen readers as `Accessible`.
template <class Widget, class Accessible> void InstallAccessible() {
    InstallAccessibleFactory<&WidgetAccessible<Widget, Accessible>>();
}

} // namespace zorp::ui
