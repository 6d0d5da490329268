// One colour component's scroll bar, 0 to 255.

#pragma once

#include <QScrollBar>

namespace zorp::ui {

// One colour component's horizontal scroll bar, 0 to 255. The keys work as on the desktop the
// game comes from: Left and Up lower by 1, Right and Down raise by 1, Page Up lowers and
// Page Down raises by 16, Home gives 0 and End 255. A focused bar outlines its thumb.
class ColourBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ColourBar(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zorp::ui
