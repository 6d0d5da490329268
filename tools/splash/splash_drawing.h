#pragma once

#include <QWidget>

namespace zorp::tools {

// Form2 as the game drew it before it carried a picture of it: its labels in the stand-in
// fonts, fitted to their boxes, and its line, on the navy ground.
class SplashDrawing : public QWidget {
public:
    SplashDrawing();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zorp::tools
