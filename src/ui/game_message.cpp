#include "ui/game_message.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace zorp::ui {

namespace {

// A window manager's title font is not known here; the application's font in bold is taken
// for it. Room is left for four title bar buttons (icon, minimise, maximise, close), each a
// square about two lines high, and one more such square around the title itself.
int TitleBarWidth(const QString &title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 5 * 2 * metrics.height();
}

// The boxes carry no icon: their buttons carry none either, whatever the style's theme says,
// and the text starts at the margin instead of after the room for an icon.
void SetUpGameMessage(QMessageBox &box) {
    for (QAbstractButton *button : box.buttons()) {
        button->setIcon(QIcon());
    }
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    for (int i = 0; grid != nullptr && i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (QSpacerItem *indent = grid->itemAt(i)->spacerItem(); indent != nullptr && column == 0) {
            grid->removeItem(indent);
            delete indent;
            // Nothing is left beside the text to keep apart from it.
            grid->setHorizontalSpacing(0);
            break;
        }
    }
    // The box sizes itself when shown; the least width it allows is that of its widest part.
    box.findChild<QLabel *>("qt_msgbox_label")->setMinimumWidth(TitleBarWidth(box.windowTitle()));
}

} // namespace

bool AskGameMessage(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, "Game Message:", text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    SetUpGameMessage(box);
    return box.exec() == QMessageBox::Yes;
}

void ShowGameMessage(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, "Game Message:", text, QMessageBox::Ok, parent);
    SetUpGameMessage(box);
    box.exec();
}

} // namespace zorp::ui
