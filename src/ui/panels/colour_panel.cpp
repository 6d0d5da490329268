// Picture2 and Picture3, the background and font colour panels.

#include "ui/panels/colour_panel.h"

#include "ui/panels/colour_bar.h"
#include "ui/panels/rectangle_shape.h"
#include "ui/text/fonts.h"
#include "ui/text/text_fit.h"

#include <QLabel>
#include <QPushButton>

namespace zorp::ui {

// Builds the caption, three rows of mark and bar, and the swatch and button below them. The bars
// hold the colour: a change in one makes the swatch read all three again, while a click on the
// button just emits Done, which carries no colour.
ColourPanel::ColourPanel(const ColourPanelNames &names, QWidget *parent)
    : Panel(names.panel, parent) {
    auto *label = new QLabel(names.caption);
    label->setObjectName(names.label);
    label->setFont(SansSerifFont(8.25, true));
    Place(label, 240, 240, 0, 0);
    SizeLabelWhenShown(label);

    const std::array<QColor, 3> markColours = {QColor(255, 0, 0), QColor(0, 255, 0),
                                               QColor(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        auto *mark = new RectangleShape(markColours[i], this);
        mark->setObjectName(names.marks[i]);
        Place(mark, 240, 480 + 360 * i, 375, 255);

        auto *bar = new ColourBar;
        bar->setObjectName(names.bars[i]);
        Place(bar, 720, 480 + 360 * i, 2655, 255);
        // The handler uses swatch_ and all three bars, so no bar's value may change until the
        // constructor has set them.
        connect(bar, &QScrollBar::valueChanged, this, [this] { swatch_->SetFill(Colour()); });
        bars_[i] = bar;
    }

    swatch_ = new RectangleShape(QColor(0, 0, 255), this);
    swatch_->setObjectName(names.swatch);
    Place(swatch_, 720, 1560, 1455, 375);

    done_ = new QPushButton("Done");
    done_->setObjectName(names.done);
    Place(done_, 2280, 1560, 1095, 375);
    connect(done_, &QPushButton::clicked, this, &ColourPanel::Done);
}

QColor ColourPanel::Colour() const {
    return {bars_[0]->value(), bars_[1]->value(), bars_[2]->value()};
}

// Each bar that changes repaints the swatch's fill at once: going from 0, 0, 0 to 10, 20, 30
// passes through 10, 0, 0 and 10, 20, 0.
void ColourPanel::SetColour(int red, int green, int blue) {
    bars_[0]->setValue(red);
    bars_[1]->setValue(green);
    bars_[2]->setValue(blue);
}

} // namespace zorp::ui
