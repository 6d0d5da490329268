// The loudspeaker boxes across the top of the board.

#include "ui/board/sound_holder.h"

#include <QPainter>
#include <QStyle>

namespace zorp::ui {

SoundHolder::SoundHolder(const QString &name, const QRect &place, const QPixmap &picture,
                         QWidget *parent)
    : QLabel(parent) {
    setObjectName(name);
    setGeometry(place);
    // Made from the source for the screen's own pixels, so a dense screen shows it sharp.
    const qreal ratio = devicePixelRatioF();
    QPixmap fitted = picture.scaled(size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    setPixmap(fitted);
    setFrameShape(QFrame::Box);
    setEnabled(false);
}

void SoundHolder::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    drawFrame(&painter);
    const QPixmap shown = pixmap();
    const QRect place = QStyle::alignedRect(layoutDirection(), alignment(),
                                            shown.deviceIndependentSize().toSize(), contentsRect());
    painter.drawPixmap(place.topLeft(), shown);
}

} // namespace zorp::ui
