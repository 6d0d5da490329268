// What a screen reader is shown of a `TextListView`: a one-column table of its entries, with
// the current entry and the selection, whose rows are made only when asked for.

#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace zorp::ui {

class TextListView;

// The list as a table of one column. A reader told of a table asks for its size, where one
// told of a list walks every entry to count them: at 100,000 titles that walk took it almost
// a minute. Rows are made when asked for and only the last few hundred are kept.
class TextListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TextListAccessible(TextListView *view);
    ~TextListAccessible() override;

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // The table, with one column.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    TextListView *View() const;
    // The list's entries changed: the rows made so far are let go.
    void ForgetRows() { Forget(false); }

private:
    // Lets the rows made so far go, but for the current one when kept.
    void Forget(bool keepCurrent) const;

    // The rows made so far, by row.
    mutable QHash<int, QAccessible::Id> rows_;
};

} // namespace zorp::ui
