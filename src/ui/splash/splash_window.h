// Form2, the splash window shown during start-up.

#pragma once

#include <QImage>
#include <QWidget>

namespace zorp::ui {

// Form2: the borderless window shown while the main window is prepared. It shows a picture
// drawn at build time, so it needs no font and appears before the fonts are known; its
// labels are there for screen readers, which read their texts.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QImage picture_;
};

// Shows the splash and handles window events until it has been drawn, for a bounded time, so
// a splash the system never draws cannot hold up the start.
void ShowSplash(QWidget &splash);

} // namespace zorp::ui
