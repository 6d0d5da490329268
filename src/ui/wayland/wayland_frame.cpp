// The game's own window frame on Wayland.

#include "ui/wayland/wayland_frame.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <algorithm>

namespace zorp::ui {

namespace {

// The colours of the game's own era: a navy bar for the window in use, grey for the others,
// and the grey face of a button.
const QColor kActiveBar(0, 0, 128);
const QColor kInactiveBar(128, 128, 128);
const QColor kInactiveTitle(192, 192, 192);
const QColor kFace(192, 192, 192);
const QColor kShadow(128, 128, 128);
constexpr int kIconSize = 16;
constexpr int kPadding = 2;
constexpr int kGap = 4;
constexpr QSize kCloseBoxSize(16, 14);

// Measuring and drawing both take this font, so the bar's height, the shortened title and WidthFor
// agree with what is painted.
QFont TitleFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

} // namespace

// The window owns the frame as its child. Setting window flags hides a window that is already
// shown, so the frame belongs on it before show(). Fit runs once here because the filter hears
// only of later resizes.
WaylandFrame::WaylandFrame(QWidget &window) : QWidget(&window) {
    setObjectName("WaylandFrame");
    // The hints for a frame's buttons go with the system's frame: beside the close button's
    // hint Qt drops the frameless flag.
    window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
    window.setContentsMargins(kBorder, kBorder + TitleBarHeight(), kBorder, kBorder);
    window.installEventFilter(this);
    Fit();
}

int WaylandFrame::TitleBarHeight() {
    // Even with a small font, 18 pixels leave the 16-pixel icon one pixel above and one below.
    return std::max(18, QFontMetrics(TitleFont()).height() + 4);
}

int WaylandFrame::WidthFor(const QString &title) {
    const int titleWidth = QFontMetrics(TitleFont()).horizontalAdvance(title);
    // A title 100 pixels wide gives 4 + 2 + 16 + 4 + 100 + 4 + 16 + 2 + 1 = 149, and TitleSpace
    // then has 101 pixels, one to spare. The terms mirror Icon, CloseBox and TitleSpace and must
    // change with them.
    return 2 * kBorder + kPadding + kIconSize + kGap + titleWidth + kGap + kCloseBoxSize.width() +
           kPadding + 1;
}

QRect WaylandFrame::TitleBar() const {
    return QRect(kBorder, kBorder, width() - 2 * kBorder, TitleBarHeight());
}

QRect WaylandFrame::Icon() const {
    const QRect bar = TitleBar();
    return QRect(bar.left() + kPadding, bar.center().y() - kIconSize / 2 + 1, kIconSize, kIconSize);
}

QRect WaylandFrame::CloseBox() const {
    const QRect bar = TitleBar();
    // QRect::right() is the last pixel inside, hence the + 1: a bar ending at 146 puts the box at
    // 129 to 144 and leaves two pixels of padding.
    return QRect(QPoint(bar.right() - kPadding - kCloseBoxSize.width() + 1,
                        bar.center().y() - kCloseBoxSize.height() / 2 + 1),
                 kCloseBoxSize);
}

QRect WaylandFrame::TitleSpace() const {
    const int left = Icon().right() + 1 + kGap;
    return QRect(left, TitleBar().top(), CloseBox().left() - kGap - left, TitleBar().height());
}

QString WaylandFrame::ShownTitle() const {
    return QFontMetrics(TitleFont())
        .elidedText(window()->windowTitle(), Qt::ElideRight, TitleSpace().width());
}

void WaylandFrame::Fit() {
    setGeometry(parentWidget()->rect());
    // Only the border and the bar are the frame's; the window's contents take their own clicks.
    const QRect inside = rect().adjusted(kBorder, kBorder + TitleBarHeight(), -kBorder, -kBorder);
    // The hole matches the contents margins set in the constructor: a 200 by 100 window with an
    // 18-pixel bar leaves 196 by 78 pixels, from (2, 20), to the contents.
    setMask(QRegion(rect()).subtracted(QRegion(inside)));
    lower();
}

// Title, icon and active state are read from the window at paint time, so a repaint is enough when
// they change; a new size needs new geometry and a new mask. The event is not swallowed, so the
// window still handles it.
bool WaylandFrame::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
            Fit();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WaylandFrame::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), kFace);
    painter.setPen(kShadow);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const bool active = window()->isActiveWindow();
    const QRect bar = TitleBar();
    painter.fillRect(bar, active ? kActiveBar : kInactiveBar);
    window()->windowIcon().paint(&painter, Icon());

    painter.setFont(TitleFont());
    painter.setPen(active ? Qt::white : kInactiveTitle);
    painter.drawText(TitleSpace(), Qt::AlignLeft | Qt::AlignVCenter, ShownTitle());
    PaintCloseBox(painter);
}

// A raised button with a black cross; pressed, it sinks and the cross moves with it.
void WaylandFrame::PaintCloseBox(QPainter &painter) const {
    const QRect box = CloseBox();
    painter.fillRect(box, kFace);
    painter.setPen(closePressed_ ? Qt::black : Qt::white);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(closePressed_ ? Qt::white : Qt::black);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());

    const QPoint sunk = closePressed_ ? QPoint(1, 1) : QPoint();
    // In a box from x 129 to 144 the cross spans 133 to 140, four pixels clear on either side.
    const QRect cross = QRect(box.center() - QPoint(3, 3), QSize(8, 7)).translated(sunk);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void WaylandFrame::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint place = event->position().toPoint();
    // The close box and the icon lie inside the bar, so they are tested first; otherwise a press
    // on them would start a move.
    if (CloseBox().contains(place)) {
        closePressed_ = true;
        update(CloseBox());
    } else if (Icon().contains(place)) {
        ShowSystemMenu();
    } else if (TitleBar().contains(place) && window()->windowHandle() != nullptr) {
        // The compositor moves the window; a fixed-size window offers nothing else.
        window()->windowHandle()->startSystemMove();
    }
}

void WaylandFrame::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !closePressed_) {
        return;
    }
    closePressed_ = false;
    update(CloseBox());
    // Letting go outside the box cancels the close. Qt keeps sending the mouse to the widget that
    // was pressed, so that release arrives here too.
    if (CloseBox().contains(event->position().toPoint())) {
        window()->close();
    }
}

// The window's size is fixed: a double click on the bar maximises nothing.
void WaylandFrame::mouseDoubleClickEvent(QMouseEvent *event) {
    // Qt sends the second press of a quick pair as a double click, so the box is armed here as
    // well; otherwise the release after it would do nothing.
    if (event->button() == Qt::LeftButton && CloseBox().contains(event->position().toPoint())) {
        closePressed_ = true;
        update(CloseBox());
    }
}

void WaylandFrame::ShowSystemMenu() {
    QMenu menu(this);
    menu.setObjectName("SystemMenu");
    menu.addAction("&Close", window(), &QWidget::close);
    // The call blocks until the menu closes, so the menu can live on the stack.
    menu.exec(mapToGlobal(Icon().bottomLeft() + QPoint(0, 1)));
}

void FrameForWayland(QWidget &window) {
    if (QGuiApplication::platformName().startsWith("wayland")) {
        // The frame is not kept here because its window, as its parent, deletes it.
        new WaylandFrame(window);
    }
}

} // namespace zorp::ui
