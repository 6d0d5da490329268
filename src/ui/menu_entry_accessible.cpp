// A menu entry as a screen reader sees it, its press answered before it runs.

#include "ui/menu_entry_accessible.h"

#include "ui/accessible_factory.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace zorp::ui {

namespace {

// The caption without its mnemonic marks: "&Game" is read "Game", "&&" is one "&".
QString WithoutMnemonic(const QString &caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // The mark is skipped and whatever follows it is kept, so "Save && &Exit" gives "Save
            // & Exit". A lone mark at the end is dropped, and the break keeps the read below
            // inside the caption.
            if (++i == caption.size()) {
                break;
            }
        }
        text += caption[i];
    }
    return text;
}

// An entry can be chosen when it is enabled and no modal box is open: a mouse could not reach
// it under a box either.
bool CanBeChosen(const QAction *action) {
    return action && action->isEnabled() && !action->isSeparator() &&
           QApplication::activeModalWidget() == nullptr;
}

} // namespace

MenuEntryAccessible::MenuEntryAccessible(QWidget *owner, QAction *action)
    : action_(action), owner_(owner) {}

// Both pointers turn null when their object is destroyed, and the interface may outlive either.
// Methods such as text() and role() use the action unchecked, so this must hold before they are
// called.
bool MenuEntryAccessible::isValid() const {
    return action_ && owner_;
}

QObject *MenuEntryAccessible::object() const {
    return action_;
}

QWindow *MenuEntryAccessible::window() const {
    if (!owner_) {
        return nullptr;
    }
    // An open menu has a window of its own; a menu bar inside a main window normally has none and
    // answers with that of its nearest native parent.
    if (QWindow *own = owner_->windowHandle()) {
        return own;
    }
    const QWidget *nativeParent = owner_->nativeParentWidget();
    return nativeParent ? nativeParent->windowHandle() : nullptr;
}

QAccessibleInterface *MenuEntryAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(owner_);
}

QAccessibleInterface *MenuEntryAccessible::child(int index) const {
    if (index == 0 && action_->menu()) {
        return QAccessible::queryAccessibleInterface(action_->menu());
    }
    return nullptr;
}

int MenuEntryAccessible::childCount() const {
    return action_->menu() ? 1 : 0;
}

int MenuEntryAccessible::indexOfChild(const QAccessibleInterface *child) const {
    // Compared by the object behind the interface, not by the interface's address.
    return child && child->role() == QAccessible::PopupMenu && child->object() == action_->menu()
               ? 0
               : -1;
}

QAccessibleInterface *MenuEntryAccessible::childAt(int x, int y) const {
    QAccessibleInterface *submenu = child(0);
    return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QString MenuEntryAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        return WithoutMnemonic(action_->text());
    }
    if (t == QAccessible::Accelerator) {
        // A set shortcut wins over the mnemonic; without one, "&Game" answers with Alt+G.
        const QKeySequence key = action_->shortcut().isEmpty()
                                     ? QKeySequence::mnemonic(action_->text())
                                     : action_->shortcut();
        return key.toString(QKeySequence::NativeText);
    }
    return {};
}

void MenuEntryAccessible::setText(QAccessible::Text, const QString &) {}

QRect MenuEntryAccessible::rect() const {
    // The owner gives the entry's place in its own coordinates and a reader expects screen
    // coordinates, so the rectangle is shifted by the owner's corner on the screen.
    if (auto *bar = qobject_cast<QMenuBar *>(owner_)) {
        return bar->actionGeometry(action_).translated(bar->mapToGlobal(QPoint(0, 0)));
    }
    if (auto *menu = qobject_cast<QMenu *>(owner_)) {
        return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
    }
    return {};
}

QAccessible::Role MenuEntryAccessible::role() const {
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuEntryAccessible::state() const {
    QAccessible::State state;
    if (owner_ && (!owner_->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible())) {
        state.invisible = true;
    }
    const QAction *active = nullptr;
    if (auto *bar = qobject_cast<QMenuBar *>(owner_)) {
        active = bar->activeAction();
    } else if (auto *menu = qobject_cast<QMenu *>(owner_)) {
        active = menu->activeAction();
    }
    // Focus here means being the active entry of the menu or bar, since an action cannot hold
    // keyboard focus itself.
    state.focused = active != nullptr && active == action_;
    if (owner_ && owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, owner_)) {
        state.hotTracked = true;
    }
    state.disabled = action_->isSeparator() || !action_->isEnabled();
    state.checked = action_->isChecked();
    state.checkable = action_->isCheckable();
    return state;
}

void *MenuEntryAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The result travels as a void pointer, so the cast must be made here: with two base classes,
    // the action interface does not lie at the address of this.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
}

QStringList MenuEntryAccessible::actionNames() const {
    // As for the board's targets, the AT-SPI bridge answers by whether the action is listed.
    if (!CanBeChosen(action_)) {
        return {};
    }
    // One action at a time: an entry with a submenu can only show it, any other can only be
    // pressed. doAction keeps to the same split.
    return {action_->menu() ? showMenuAction() : pressAction()};
}

void MenuEntryAccessible::doAction(const QString &actionName) {
    // Asked again, because a box may have opened since the reader fetched the action names.
    if (!CanBeChosen(action_)) {
        return;
    }
    if (actionName == pressAction() && !action_->menu()) {
        // Queued, so this call returns before the entry runs. The action is the context object, so
        // Qt drops the call if the action is destroyed first; the lambda holds its own guarded
        // pointer and not this, which may be gone by then.
        QMetaObject::invokeMethod(
            action_,
            [action = action_] {
                // Things can change while the call waits. If two presses are queued and the first
                // opens a modal box, the second arrives inside the box's event loop and is ignored
                // here.
                if (CanBeChosen(action)) {
                    action->trigger();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    if (actionName != showMenuAction() || !action_->menu()) {
        return;
    }
    // Opening a submenu opens nothing modal, so it is done at once, as the menus do it.
    if (action_->menu()->isVisible()) {
        // Showing a submenu that is already open closes it, so the action works as a toggle.
        action_->menu()->hide();
    } else if (auto *bar = qobject_cast<QMenuBar *>(owner_)) {
        bar->setActiveAction(action_);
    } else if (auto *menu = qobject_cast<QMenu *>(owner_)) {
        menu->setActiveAction(action_);
    }
}

QStringList MenuEntryAccessible::keyBindingsForAction(const QString &) const {
    return {};
}

namespace {

// The menu or menu bar an entry stands in.
QWidget *OwnerOf(QAction *action) {
    // An action can be attached to other widgets too, such as a tool bar; these are passed over,
    // and the first menu or menu bar listed becomes the owner.
    for (QObject *holder : action->associatedObjects()) {
        if (qobject_cast<QMenu *>(holder) || qobject_cast<QMenuBar *>(holder)) {
            return static_cast<QWidget *>(holder);
        }
    }
    return nullptr;
}

QAccessibleInterface *MenuEntryFactory(const QString &className, QObject *object) {
    // Qt asks with the object's own class name and then with those of its base classes, so a class
    // derived from QAction still arrives here under the base name. A null answer leaves the object
    // to other factories.
    if (className != QLatin1String(QAction::staticMetaObject.className())) {
        return nullptr;
    }
    auto *action = qobject_cast<QAction *>(object);
    QWidget *owner = action ? OwnerOf(action) : nullptr;
    return owner ? new MenuEntryAccessible(owner, action) : nullptr;
}

} // namespace

void InstallMenuEntryAccessible() {
    InstallAccessibleFactory<MenuEntryFactory>();
}

} // namespace zorp::ui
