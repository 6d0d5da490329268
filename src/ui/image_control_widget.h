#pragma once

#include <QPixmap>
#include <QWidget>

namespace zorp::ui {

// A column target or row handle: its picture stretched to its size, see-through where the
// picture is transparent, reporting a click when the button is released over it.
class ImageControlWidget : public QWidget {
    Q_OBJECT
public:
    explicit ImageControlWidget(QWidget *parent = nullptr);
    void SetPicture(const QPixmap &picture);
    const QPixmap &Picture() const { return picture_; }
    // The size the picture is drawn at, in device pixels.
    QSize DrawnSize() const;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap picture_;
    bool pressed_ = false;
};

} // namespace zorp::ui
