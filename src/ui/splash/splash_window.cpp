// Form2, the splash window shown during start-up.

#include "ui/splash/splash_window.h"

#include "ui/first_paint.h"
#include "ui/screen_place.h"
#include "ui/splash/splash_design.h"
#include "ui/splash/splash_picture.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPainter>

namespace zorp::ui {

namespace {

// A label that a screen reader reads and nothing draws: its text is in the window's picture.
class PictureLabel : public QLabel {
public:
    PictureLabel(QWidget *parent, const splash::Text &design) : QLabel(design.text, parent) {
        setObjectName(design.name);
        setGeometry(TwipsRect(design.left, design.top, design.width, design.height));
    }

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("Form2");
    setWindowTitle("Form2");
    setGeometry(TwipsRect(splash::kLeft, splash::kTop, splash::kWidth, splash::kHeight));
    MoveInsideScreen(*this);
    setAutoFillBackground(true);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, splash::kBackground);
    setPalette(navy);
    new PictureLabel(this, splash::kTitle);
    new PictureLabel(this, splash::kHint);
}

void SplashWindow::paintEvent(QPaintEvent *) {
    const double scale = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != scale)
        picture_ = SplashPicture(scale);
    QPainter(this).drawImage(QPoint(0, 0), picture_);
}

// Hidden once the main window is up, and not shown again: neither its picture nor its window
// and the window's drawing memory are kept. The window goes once the hiding is done.
void SplashWindow::hideEvent(QHideEvent *event) {
    picture_ = QImage();
    QWidget::hideEvent(event);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isHidden())
                destroy();
        },
        Qt::QueuedConnection);
}

void ShowSplash(QWidget &splash) {
    ShowAndWaitForFirstPaint(splash, std::chrono::milliseconds(200));
}

} // namespace zorp::ui
