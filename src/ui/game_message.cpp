#include "ui/game_message.h"

#include <QMessageBox>

namespace zorp::ui {

bool AskGameMessage(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, "Game Message:", text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void ShowGameMessage(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, "Game Message:", text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace zorp::ui
