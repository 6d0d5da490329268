// The game's own window frame on Wayland.

#pragma once

#include <QRect>
#include <QWidget>

namespace zorp::ui {

// The frame of a top-level window on Wayland, drawn by the game: a thin border and a title bar
// with the window's icon, its title and a close box, and nothing to minimise or maximise.
// Where no one else draws a frame, Qt would draw one of its own, whose minimise button hides a
// window for good on a desktop without a task bar, and whose buttons cannot be chosen.
class WaylandFrame : public QWidget {
    Q_OBJECT
public:
    // Makes the window frameless and lays its contents inside this frame.
    explicit WaylandFrame(QWidget &window);

    // The title bar's height and the border's width, in pixels.
    static int TitleBarHeight();
    static constexpr int kBorder = 2;
    // The width a window needs for its title to be written whole beside the icon and the close box.
    static int WidthFor(const QString &title);

    // Places in the frame's own coordinates, which are the window's.
    QRect TitleBar() const;
    QRect Icon() const;
    QRect CloseBox() const;
    // The title as the bar writes it: shortened with an ellipsis where it has no room.
    QString ShownTitle() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QRect TitleSpace() const;
    void Fit();
    void ShowSystemMenu();
    void PaintCloseBox(QPainter &painter) const;

    bool closePressed_ = false;
};

// Frames the window when the program runs on Wayland; elsewhere the window system frames it.
void FrameForWayland(QWidget &window);

} // namespace zorp::ui
