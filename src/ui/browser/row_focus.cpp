// The keys coming into a text list bring a screen reader to the entry they stand at.

#include "ui/browser/row_focus.h"

#include "ui/browser/text_list_view.h"

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace zorp::ui {

namespace {

QAccessible::UpdateHandler earlier = nullptr;

void Pass(QAccessibleEvent *event) {
    if (earlier) {
        earlier(event);
    } else if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility *bridge = platform->accessibility()) {
            bridge->notifyAccessibilityUpdate(event);
        }
    }
}

// A widget that takes the focus tells of itself after its focus-in. A reader that hears of a
// list walks all its entries to say which is focused, and at 100,000 titles that takes it
// most of a minute; told of the entry, it reads the entry and names the list around it.
void FocusOnCurrentRow(QAccessibleEvent *event) {
    if (event->type() == QAccessible::Focus && event->child() < 0) {
        if (auto *list = qobject_cast<TextListView *>(event->object());
            list != nullptr && list->currentRow() >= 0) {
            QAccessibleEvent row(list, QAccessible::Focus);
            row.setChild(list->currentRow());
            Pass(&row);
            return;
        }
    }
    Pass(event);
}

} // namespace

void SendFocusToCurrentRow() {
    static const bool installed = [] {
        earlier = QAccessible::installUpdateHandler(&FocusOnCurrentRow);
        return true;
    }();
    (void)installed;
}

} // namespace zorp::ui
