// The loudspeaker boxes across the top of the board.

#pragma once

#include <QLabel>

namespace zorp::ui {

// A sound holder: a small framed box showing the loudspeaker. It is disabled, so clicks on it
// do nothing, yet it shows its picture in colour, not greyed out as a disabled label would.
class SoundHolder : public QLabel {
    Q_OBJECT
public:
    SoundHolder(const QString &name, const QRect &place, const QPixmap &picture, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zorp::ui
