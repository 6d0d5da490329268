// Label1, the status line, which a screen reader finds as the status bar.

#include "ui/board/status_line.h"

#include "ui/accessible_factory.h"

#include <QAccessibleWidget>

namespace zorp::ui {

namespace {

// A status bar whose name is the text shown.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(StatusLine *label)
        : QAccessibleWidget(label, QAccessible::StatusBar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel *>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
};

} // namespace

StatusLine::StatusLine(QWidget *parent) : QLabel(parent) {
    // It shows the names as typed: a name that looks like markup is not read as markup.
    setTextFormat(Qt::PlainText);
    InstallAccessible<StatusLine, StatusLineAccessible>();
}

} // namespace zorp::ui
