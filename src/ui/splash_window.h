#pragma once

#include <QWidget>

namespace zorp::ui {

// Form2: the borderless window shown while the main window is prepared.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zorp::ui
