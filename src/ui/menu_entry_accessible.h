// A menu entry as a screen reader sees it, its press answered before it runs.

#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;

namespace zorp::ui {

// What a screen reader sees of a menu entry: as the toolkit's own menu item shows it, but a
// press runs once the reader has its answer. An entry may open a modal box ("Really Quit?"),
// which opened inside the reader's call would keep the reader waiting until it is closed.
// Mouse and keys choose entries through the menus themselves and never pass here.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The owner is the menu or menu bar that holds the entry.
    MenuEntryAccessible(QWidget *owner, QAction *action);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QPointer<QAction> action_;
    QPointer<QWidget> owner_;
};

// Makes the accessibility layer use MenuEntryAccessible for the entries of every menu and
// menu bar; once is enough, more calls do nothing.
void InstallMenuEntryAccessible();

} // namespace zorp::ui
