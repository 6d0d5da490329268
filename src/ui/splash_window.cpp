/*
 * Lays out a borderless navy window from fixed twip positions, with two child labels whose fonts
 * are made smaller where their text would overflow. The line beside the title is no widget:
 * paintEvent draws it at each repaint, over the background filled from the palette. ShowSplash
 * shows the window and waits a limited time for its first paint.
 */
#include "ui/splash_window.h"

#include "ui/first_paint.h"
#include "ui/fonts.h"
#include "ui/text_fit.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPainter>

namespace zorp::ui {

namespace {

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, const QColor &colour,
                  const QFont &font, const QRect &place) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setGeometry(place);
    return label;
}

} // namespace

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("Form2");
    setWindowTitle("Form2");
    setGeometry(TwipsRect(1140, 1515, 4755, 2610));
    setAutoFillBackground(true);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navy);

    QLabel *title = MakeLabel(this, "Label1", "ZORP!", QColor(255, 128, 255), ImpactFont(21.75),
                              TwipsRect(3840, 360, 855, 495));
    FitLabel(title, title->font());
    QLabel *text =
        MakeLabel(this, "Label2", "Hmmmm... deze moet er maar iets anders uit zien dus.",
                  QColor(224, 224, 224), SansSerifFont(9.75, true), TwipsRect(120, 720, 3495, 495));
    // Wrapping and alignment are set before FitLabel, which reads both from the label to measure
    // the text.
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FitLabel(text, text->font());
}

void SplashWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(QPen(QColor(128, 128, 255), 2));
    // At 15 twips to a pixel the line runs from x 8 to 256 at y 40, ending where the title's box
    // begins.
    const int y = ToPixels(600);
    painter.drawLine(ToPixels(120), y, ToPixels(3840), y);
}

void ShowSplash(QWidget &splash) {
    ShowAndWaitForFirstPaint(splash, std::chrono::milliseconds(200));
}

} // namespace zorp::ui
