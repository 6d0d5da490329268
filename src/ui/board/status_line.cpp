// Label1, the status line, which a screen reader finds as the status bar.

#include "ui/board/status_line.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zorp::ui {

namespace {

// A status bar whose name is the text shown.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StatusBar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel *>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *StatusLineFactory(const QString &className, QObject *object) {
    if (object != nullptr && object->isWidgetType() &&
        className == QLatin1String(StatusLine::staticMetaObject.className())) {
        return new StatusLineAccessible(static_cast<QLabel *>(object));
    }
    return nullptr;
}

} // namespace

StatusLine::StatusLine(QWidget *parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(StatusLineFactory);
        return true;
    }();
    (void)installed;
}

} // namespace zorp::ui
