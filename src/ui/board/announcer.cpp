// The unseen notification through which a screen reader speaks what a move did.

#include "ui/board/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zorp::ui {

namespace {

QAccessibleInterface *AnnouncerFactory(const QString &className, QObject *object) {
    if (object != nullptr && object->isWidgetType() &&
        className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    (void)installed;
    setObjectName("Announcer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::Announce(const QString &text) {
    // Hidden first, so showing it is news to the reader also when the last text is still up.
    hide();
    setAccessibleName(text);
    show();
}

} // namespace zorp::ui
