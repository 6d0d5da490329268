// The entries of a list as one block of text, for lists of any length.

#include "ui/browser/text_list_model.h"

namespace zorp::ui {

// The block and its offsets are built aside and moved in between the two reset signals, so a view
// meets either the old rows or the new ones. The texts "ab", "" and "cde" become "abcde" with
// starts 0, 2, 2 and 5; the closing 5 gives the last row its length.
void TextListModel::Assign(const QStringList &texts) {
    qsizetype length = 0;
    for (const QString &text : texts) {
        length += text.size();
    }
    QString joined;
    joined.reserve(length);
    std::vector<qsizetype> starts;
    starts.reserve(static_cast<std::size_t>(texts.size()) + 1);
    for (const QString &text : texts) {
        starts.push_back(joined.size());
        joined += text;
    }
    starts.push_back(joined.size());
    beginResetModel();
    texts_ = std::move(joined);
    starts_ = std::move(starts);
    endResetModel();
}

void TextListModel::Clear() {
    beginResetModel();
    // Swapped out, not cleared: clear() keeps the capacity.
    QString().swap(texts_);
    std::vector<qsizetype>().swap(starts_);
    endResetModel();
}

QString TextListModel::Text(int row) const {
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    const auto at = static_cast<std::size_t>(row);
    return texts_.mid(starts_[at], starts_[at + 1] - starts_[at]);
}

int TextListModel::rowCount(const QModelIndex &parent) const {
    // There is one start more than there are rows, but none at all before the first Assign and
    // after Clear; the empty check keeps size() - 1 from wrapping round.
    return parent.isValid() || starts_.empty() ? 0 : static_cast<int>(starts_.size() - 1);
}

QVariant TextListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.column() != 0) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row());
    case Qt::AccessibleTextRole:
        return Text(index.row()).trimmed();
    default:
        return {};
    }
}

} // namespace zorp::ui
