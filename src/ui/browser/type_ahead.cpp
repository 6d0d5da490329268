// Typing a letter in a list moves to the next entry that starts with it.

#include "ui/browser/type_ahead.h"

namespace zorp::ui {

void MoveToNextStartingWith(QAbstractItemView &view, const QString &typed) {
    const QAbstractItemModel *model = view.model();
    if (model == nullptr || typed.isEmpty() || typed.front().isSpace()) {
        return;
    }
    const QString letter = typed.left(1);
    const int count = model->rowCount(view.rootIndex());
    const int current = view.currentIndex().isValid() ? view.currentIndex().row() : -1;
    for (int step = 1; step <= count; ++step) {
        const QModelIndex index = model->index((current + step) % count, 0, view.rootIndex());
        if (index.data().toString().trimmed().startsWith(letter, Qt::CaseInsensitive)) {
            view.setCurrentIndex(index);
            view.scrollTo(index);
            return;
        }
    }
}

} // namespace zorp::ui
