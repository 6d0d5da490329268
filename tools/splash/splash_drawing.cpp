/*
 * Builds the splash window from the constants in splash_design.h, turning twips into pixels on the
 * way. The constructor fixes size, ground colour and labels once, while paintEvent draws the line
 * at each repaint. The labels are child widgets, so Qt paints them after the line and on top of
 * it.
 */
#include "splash_drawing.h"

#include "ui/splash/splash_design.h"
#include "ui/text/fonts.h"
#include "ui/text/text_fit.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPainter>

namespace zorp::tools {

namespace {

namespace splash = ui::splash;

// The parent owns the returned label and deletes it, so callers must not.
QLabel *MakeLabel(QWidget *parent, const splash::Text &design, const QFont &font) {
    auto *label = new QLabel(design.text, parent);
    label->setObjectName(design.name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, design.colour);
    label->setPalette(palette);
    label->setGeometry(ui::TwipsRect(design.left, design.top, design.width, design.height));
    return label;
}

} // namespace

SplashDrawing::SplashDrawing() : QWidget(nullptr, Qt::FramelessWindowHint) {
    resize(ui::TwipsRect(0, 0, splash::kWidth, splash::kHeight).size());
    // Makes Qt fill the widget with the palette's Window colour before paintEvent runs, so the
    // line lands on the ground.
    setAutoFillBackground(true);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, splash::kBackground);
    setPalette(navy);

    QLabel *title = MakeLabel(this, splash::kTitle, ui::ImpactFont(21.75));
    ui::FitLabel(title, title->font());
    QLabel *hint = MakeLabel(this, splash::kHint, ui::SansSerifFont(9.75, true));
    hint->setWordWrap(true);
    // A QLabel centres its text vertically by default; this starts the hint at the top of its box.
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::FitLabel(hint, hint->font());
}

void SplashDrawing::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(QPen(splash::kLineColour, splash::kLineWidthPixels));
    const int y = ui::ToPixels(splash::kLineY);
    painter.drawLine(ui::ToPixels(splash::kLineLeft), y, ui::ToPixels(splash::kLineRight), y);
}

} // namespace zorp::tools
