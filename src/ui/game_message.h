// The "Game Message:" box.

#pragma once

#include <QString>

class QWidget;

namespace zorp::ui {

// The "Game Message:" box with Yes and No, Yes the default and no icon; true on Yes.
bool AskGameMessage(QWidget *parent, const QString &text);

// The same box with OK alone, for what the players must know but cannot change.
void ShowGameMessage(QWidget *parent, const QString &text);

} // namespace zorp::ui
