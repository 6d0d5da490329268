// The "Game Message:" box.

#include "ui/game_message.h"

#include "ui/wayland/wayland_frame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace zorp::ui {

namespace {

// On Wayland the game draws the title bar itself (WaylandFrame) and knows what it needs.
// A window manager's title font is not known here; the application's font in bold is taken
// for it. Room is left for four title bar buttons (icon, minimise, maximise, close), each a
// square about two lines high, and one more such square around the title itself.
int TitleBarWidth(const QString &title) {
    if (QGuiApplication::platformName().startsWith("wayland")) {
        return WaylandFrame::WidthFor(title);
    }
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 5 * 2 * metrics.height();
}

int GridColumn(QGridLayout *grid, int index) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    return column;
}

// The boxes carry no icon: their buttons carry none either, whatever the style's theme says,
// and the text starts at the margin instead of after the room for an icon. Their texts carry
// names and paths as typed, so nothing in them is read as markup, and their line breaks stay.
void SetUpGameMessage(QMessageBox &box) {
    box.setTextFormat(Qt::PlainText);
    FrameForWayland(box);
    for (QAbstractButton *button : box.buttons()) {
        button->setIcon(QIcon());
    }
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *text = box.findChild<QLabel *>("qt_msgbox_label");
    if (grid == nullptr || text == nullptr) {
        return;
    }
    // The room for the icon is an empty item in the first column, before the text.
    for (int i = grid->count() - 1; i >= 0; --i) {
        if (QSpacerItem *indent = grid->itemAt(i)->spacerItem();
            indent != nullptr && GridColumn(grid, i) == 0) {
            grid->removeItem(indent);
            delete indent;
        }
    }
    grid->setHorizontalSpacing(0);
    grid->setColumnStretch(GridColumn(grid, grid->indexOf(text)), 1);
    // The box sizes itself when shown, to its widest part: an empty row as wide as the title
    // bar needs, below everything, leaves the text and the buttons their own widths.
    grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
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
