// A list of texts that stays quick for a screen reader at any length.

#pragma once

#include "ui/browser/text_list_model.h"
#include "ui/browser/type_ahead.h"

#include <QListView>

namespace zorp::ui {

// A list of plain texts over a `TextListModel`, moved by typed letters. A screen reader is
// shown it as `TextListAccessible`, and the keys coming into it bring the reader to the
// entry they stand at.
class TextListView : public TypeAheadView<QListView> {
    Q_OBJECT
public:
    explicit TextListView(QWidget *parent = nullptr);

    void Fill(const QStringList &texts);
    // Empties the list and gives its memory back.
    void Clear();
    int count() const { return model_->rowCount(); }
    QString Text(int row) const { return model_->Text(row); }
    int currentRow() const;
    void setCurrentRow(int row);

private:
    TextListModel *model_;
};

} // namespace zorp::ui
