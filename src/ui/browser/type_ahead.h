// Typing a letter in a list moves to the next entry that starts with it.

#pragma once

#include <QAbstractItemView>
#include <QString>

namespace zorp::ui {

// A typed letter moves to the next entry, after the current one and round to the top, whose
// text begins with that letter, in either case; the blanks that indent an entry are passed
// over. A blank or a key that types nothing moves nowhere.
void MoveToNextStartingWith(QAbstractItemView &view, const QString &typed);

// A list that moves by typed letters so, as the lists of the game's home desktop do, rather
// than by Qt's search for the letters typed in quick succession.
template <class View> class TypeAheadView : public View {
public:
    using View::View;
    void keyboardSearch(const QString &typed) override { MoveToNextStartingWith(*this, typed); }
};

} // namespace zorp::ui
