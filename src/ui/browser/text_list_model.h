// The entries of a list as one block of text, for lists of any length.

#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <vector>

namespace zorp::ui {

// The texts of a list, end to end in one string with where each begins: a list of 100,000
// titles costs its characters and an offset each, not an item and a string per entry.
// A screen reader reads an entry without the blanks that indent it.
class TextListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The list becomes these texts, in one change.
    void Assign(const QStringList &texts);
    // Empties the list and gives its memory back.
    void Clear();
    QString Text(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QString texts_;
    // Where entry k begins in texts_; the last is where the texts end.
    std::vector<qsizetype> starts_;
};

} // namespace zorp::ui
