// What a screen reader is shown of a `TextListView`: a one-column table of its entries, with
// the current entry and the selection, whose rows are made only when asked for.

#include "ui/browser/text_list_accessible.h"

#include "ui/browser/text_list_view.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace zorp::ui {

namespace {

// The rows kept made at most; a reader walking a long list leaves this many behind.
constexpr int kKeptRows = 512;

// One entry of the list, as a cell of its one column.
class TextListRowAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The row number is fixed for the object's life; when entries change, the row is let go
    // through `Forget`, not renumbered. `child` is the only maker and passes 0 to count - 1, so no
    // negative row arises.
    TextListRowAccessible(TextListView *view, int row) : view_(view), row_(row) {}

    // `view_` turns null once the list is destroyed, and a shorter list leaves high rows behind:
    // row 9 is invalid when only 9 entries remain. The null test has to come first.
    bool isValid() const override { return view_ && row_ < view_->count(); }
    // An entry has no QObject of its own, so it is registered and found again by id, and events
    // about it name the list plus a child number.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name) {
            return {};
        }
        return Index().data(Qt::AccessibleTextRole).toString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    // `visualRect` answers in the viewport's coordinates, so the viewport does the mapping to the
    // screen; the view's own origin can differ by its frame.
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect shown = view_->visualRect(Index());
        return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = view_->hasFocus() && view_->currentRow() == row_;
        // An entry scrolled partly out of sight still intersects the viewport and counts as
        // visible; only one wholly outside is marked.
        const QRect place = view_->visualRect(Index());
        if (!view_->viewport()->rect().intersects(place)) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            // With two base classes the cast may shift the pointer, so a plain `this` returned as
            // `void *` would reach the caller as the wrong base.
            return static_cast<QAccessibleTableCellInterface *>(this);
        }
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && view_->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QModelIndex Index() const { return view_->model()->index(row_, 0); }

    QPointer<TextListView> view_;
    int row_;
};

} // namespace

TextListAccessible::TextListAccessible(TextListView *view)
    : QAccessibleWidget(view, QAccessible::Table) {}

TextListAccessible::~TextListAccessible() {
    // The made rows belong to Qt's accessibility cache, not to `rows_`, which holds only ids;
    // without this they would outlive the table.
    Forget(false);
}

TextListView *TextListAccessible::View() const {
    // The constructor takes nothing but a `TextListView`, which is what makes the unchecked cast
    // hold.
    return static_cast<TextListView *>(widget());
}

void *TextListAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextListAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    state.focused = View()->hasFocus();
    return state;
}

int TextListAccessible::childCount() const {
    return View()->count();
}

QAccessibleInterface *TextListAccessible::child(int index) const {
    if (index < 0 || index >= View()->count()) {
        return nullptr;
    }
    // A row asked for twice gives the same interface as long as it is kept.
    if (const auto found = rows_.constFind(index); found != rows_.cend()) {
        return QAccessible::accessibleInterface(*found);
    }
    // With 512 rows made, asking for a new one first drops all but the current entry's, if that
    // was made, so one or two remain afterwards.
    if (rows_.size() >= kKeptRows) {
        // The current entry stays: the reader may stand at it.
        Forget(true);
    }
    auto *row = new TextListRowAccessible(View(), index);
    // Registering hands the row to Qt's cache; from here on it is deleted through its id in
    // `Forget`.
    rows_.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

// A row of another list passes the cast, so its parent is compared too. A stale row or a foreign
// interface gives -1.
int TextListAccessible::indexOfChild(const QAccessibleInterface *child) const {
    const auto *row = dynamic_cast<const TextListRowAccessible *>(child);
    return row && row->isValid() && row->parent() == this ? row->rowIndex() : -1;
}

QAccessibleInterface *TextListAccessible::childAt(int x, int y) const {
    // The reader gives screen coordinates, while `indexAt` expects the viewport's. A point below
    // the last entry finds no index and so no child.
    const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *TextListAccessible::focusChild() const {
    const int current = View()->currentRow();
    return View()->hasFocus() && current >= 0 ? child(current) : nullptr;
}

QAccessibleInterface *TextListAccessible::cellAt(int row, int column) const {
    return column == 0 ? child(row) : nullptr;
}

int TextListAccessible::selectedCellCount() const {
    // With one column, each selected row is exactly one cell.
    return selectedRowCount();
}

QList<QAccessibleInterface *> TextListAccessible::selectedCells() const {
    QList<QAccessibleInterface *> cells;
    for (int row : selectedRows()) {
        cells.append(child(row));
    }
    return cells;
}

int TextListAccessible::columnCount() const {
    return 1;
}

int TextListAccessible::rowCount() const {
    return View()->count();
}

int TextListAccessible::selectedRowCount() const {
    return static_cast<int>(View()->selectionModel()->selectedRows().size());
}

QList<int> TextListAccessible::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &index : View()->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    // The selection model lists rows by its ranges, not by position: ranges at 7 and then 2 come
    // back here as 2, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TextListAccessible::isRowSelected(int row) const {
    return View()->selectionModel()->isRowSelected(row, {});
}

bool TextListAccessible::selectRow(int row) {
    if (row < 0 || row >= View()->count()) {
        return false;
    }
    // This moves the list's current entry, the one the keys stand at, as well.
    View()->setCurrentRow(row);
    return true;
}

bool TextListAccessible::unselectRow(int row) {
    if (!isRowSelected(row)) {
        return false;
    }
    // Only the selection changes; the current entry stays where it was.
    View()->selectionModel()->select(View()->model()->index(row, 0), QItemSelectionModel::Deselect);
    return true;
}

void TextListAccessible::modelChange(QAccessibleTableModelChangeEvent *) {
    // The rows may have moved; the reader asks for the ones it needs again.
    Forget(false);
}

void TextListAccessible::Forget(bool keepCurrent) const {
    // With `keepCurrent` false the view is not touched, so the destructor may call this when the
    // widget is already gone. The -1 matches no key, since keys start at 0.
    const int current = keepCurrent && View() ? View()->currentRow() : -1;
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (it.key() == current) {
            ++it;
            continue;
        }
        QAccessible::deleteAccessibleInterface(it.value());
        // Erasing invalidates the iterator, so the loop goes on from the one `erase` returns and
        // has no increment in its header.
        it = rows_.erase(it);
    }
}

} // namespace zorp::ui
