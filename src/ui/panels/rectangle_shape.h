// The colour marks and swatches: filled rectangles with a black border.

#pragma once

#include <QColor>
#include <QWidget>

namespace zorp::ui {

// A filled rectangle with a black border: the colour marks and the swatches.
class RectangleShape : public QWidget {
    Q_OBJECT
public:
    RectangleShape(const QColor &fill, QWidget *parent);
    void SetFill(const QColor &fill);
    QColor Fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fill_;
};

} // namespace zorp::ui
