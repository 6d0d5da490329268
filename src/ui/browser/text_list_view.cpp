// A list of texts that stays quick for a screen reader at any length.

#include "ui/browser/text_list_view.h"

#include "ui/accessible_factory.h"
#include "ui/browser/row_focus.h"
#include "ui/browser/text_list_accessible.h"

namespace zorp::ui {

TextListView::TextListView(QWidget *parent)
    : TypeAheadView<QListView>(parent), model_(new TextListModel(this)) {
    InstallAccessible<TextListView, TextListAccessible>();
    SendFocusToCurrentRow();
    // One line of plain text each: the view lays out a long list without measuring every
    // entry.
    setUniformItemSizes(true);
    setModel(model_);
    // Told even while no reader listens, when the view tells the accessibility layer nothing:
    // rows kept for a list that is gone would hold their memory.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (auto *reader =
                dynamic_cast<TextListAccessible *>(QAccessible::queryAccessibleInterface(this))) {
            reader->ForgetRows();
        }
    });
}

void TextListView::Fill(const QStringList &texts) {
    model_->Assign(texts);
}

void TextListView::Clear() {
    model_->Clear();
}

int TextListView::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void TextListView::setCurrentRow(int row) {
    setCurrentIndex(model_->index(row, 0));
}

} // namespace zorp::ui
