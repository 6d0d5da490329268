// Picture2 and Picture3, the background and font colour panels.

#pragma once

#include "ui/panels/panel.h"

#include <QColor>
#include <array>

class QPushButton;
class QScrollBar;

namespace zorp::ui {

class RectangleShape;

// The controls' names of one colour panel.
struct ColourPanelNames {
    QString panel;
    QString label;
    QString caption;
    std::array<QString, 3> marks; // red, green, blue
    std::array<QString, 3> bars;  // red, green, blue
    QString swatch;
    QString done;
};

// A colour setting chosen with red, green and blue scroll bars. The bars are the setting
// itself; the swatch follows each change of a bar, the window only at Done.
class ColourPanel : public Panel {
    Q_OBJECT
public:
    ColourPanel(const ColourPanelNames &names, QWidget *parent);

    QScrollBar *Bar(int component) const { return bars_[component]; }
    QPushButton *DoneButton() const { return done_; }
    QColor Colour() const;
    void SetColour(int red, int green, int blue);

signals:
    void Done();

private:
    std::array<QScrollBar *, 3> bars_{};
    RectangleShape *swatch_ = nullptr;
    QPushButton *done_ = nullptr;
};

} // namespace zorp::ui
