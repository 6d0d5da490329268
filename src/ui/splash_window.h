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

// Shows the splash and handles window events until it has been drawn, for a bounded time, so
// a splash the system never draws cannot hold up the start.
void ShowSplash(QWidget &splash);

} // namespace zorp::ui
