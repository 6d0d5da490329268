// The unseen notification through which a screen reader speaks what a move did.

#include "ui/board/announcer.h"

#include "ui/accessible_factory.h"

#include <QAccessibleWidget>

namespace zorp::ui {

namespace {

class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent) {
    InstallAccessible<Announcer, NotificationAccessible>();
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
