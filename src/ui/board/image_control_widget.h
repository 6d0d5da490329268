// A column target or row handle: a stretched picture that can be clicked or pressed by keys.

#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace zorp::ui {

// A column target or row handle: its picture stretched to its size, see-through where the
// picture is transparent, reporting a click when the button is released over it. In the
// keyboard order Space and Return on it are a click too.
class ImageControlWidget : public QWidget {
    Q_OBJECT
public:
    explicit ImageControlWidget(QWidget *parent = nullptr);
    void SetPicture(const QPixmap &picture);
    const QPixmap &Picture() const { return picture_; }
    // The size the picture is drawn at, in device pixels.
    QSize DrawnSize() const;

    // The frame is drawn around the focused target only while it is shown, so a player who
    // never used the keyboard on the board never sees it.
    void SetFocusFrameShown(bool shown);
    bool FocusFrameShown() const { return frameShown_; }
    void SetFocusFrameColour(const QColor &colour);
    // The frame's dashes of black and white and the line of the font colour inside them, in
    // pixels; the dashes are twice as long as the frame is wide.
    static constexpr double kFocusLine = 2;
    static constexpr double kFocusInnerLine = 1;
    // Whether a player could click the target now and see what it does: it is shown and
    // enabled, no box is open over the window and no cover lies over it.
    bool CouldBePressed() const;
    // A panel that hides the target, in part or whole, while it is shown, yet leaves it enabled.
    void AddCover(QWidget *cover);
    // What a click does, as a screen reader asks for it: false when no click could reach
    // the target now. The click follows once the reader has its answer, and only if it could
    // still be pressed then: a box may have opened meanwhile.
    bool Press();

signals:
    void Clicked();
    void KeyboardUsed();
    void MouseUsed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void DrawFocusFrame(QPainter &painter) const;

    bool Covered() const;

    QPixmap picture_;
    std::vector<QPointer<QWidget>> covers_;
    bool pressed_ = false;
    bool frameShown_ = false;
    QColor frameColour_ = Qt::white;
};

} // namespace zorp::ui
