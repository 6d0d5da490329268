// A column target or row handle: a stretched picture that can be clicked or pressed by keys.

#include "ui/board/image_control_widget.h"

#include "ui/accessible_factory.h"
#include "ui/board/board_target_accessible.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorp::ui {

ImageControlWidget::ImageControlWidget(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    // The board view lets the targets into the keyboard order only while a game is played.
    setFocusPolicy(Qt::NoFocus);
    InstallAccessible<ImageControlWidget, BoardTargetAccessible>();
}

void ImageControlWidget::SetPicture(const QPixmap &picture) {
    picture_ = picture;
    update();
}

QSize ImageControlWidget::DrawnSize() const {
    return size() * devicePixelRatioF();
}

void ImageControlWidget::SetFocusFrameShown(bool shown) {
    if (frameShown_ != shown) {
        frameShown_ = shown;
        update();
    }
}

void ImageControlWidget::SetFocusFrameColour(const QColor &colour) {
    frameColour_ = colour;
    update();
}

bool ImageControlWidget::CouldBePressed() const {
    return isVisible() && isEnabled() && QApplication::activeModalWidget() == nullptr && !Covered();
}

void ImageControlWidget::AddCover(QWidget *cover) {
    covers_.emplace_back(cover);
}

bool ImageControlWidget::Covered() const {
    const QRect place(mapTo(window(), QPoint(0, 0)), size());
    return std::any_of(
        covers_.begin(), covers_.end(), [this, &place](const QPointer<QWidget> &cover) {
            return cover && cover->isVisible() &&
                   QRect(cover->mapTo(window(), QPoint(0, 0)), cover->size()).intersects(place);
        });
}

bool ImageControlWidget::Press() {
    if (!CouldBePressed()) {
        return false;
    }
    // A move may open the end-of-game question, a modal box; opened inside the reader's call
    // it would keep the reader waiting for its answer until the box is closed. The click runs
    // in whatever event loop is turning then, even a box's, so it looks again.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (CouldBePressed()) {
                emit Clicked();
            }
        },
        Qt::QueuedConnection);
    return true;
}

void ImageControlWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
    }
    if (frameShown_ && hasFocus()) {
        DrawFocusFrame(painter);
    }
}

void ImageControlWidget::DrawFocusFrame(QPainter &painter) const {
    // Drawn in device pixels, so it stays sharp on a dense screen. Dashes of black and white
    // show on any picture, whatever its colour; the font colour runs inside them.
    const qreal ratio = devicePixelRatioF();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int width = static_cast<int>(std::lround(this->width() * ratio));
    const int height = static_cast<int>(std::lround(this->height() * ratio));
    const int line = std::max(1, static_cast<int>(std::lround(kFocusLine * ratio)));
    const int inner = std::max(1, static_cast<int>(std::lround(kFocusInnerLine * ratio)));
    const int dash = 2 * line;
    // One edge, `across` the target or down it, at `at`, from `from` to `to`.
    auto dashes = [&](bool across, int at, int from, int to) {
        for (int start = from; start < to; start += dash) {
            const int length = std::min(dash, to - start);
            const QColor colour = ((start - from) / dash) % 2 == 0 ? Qt::black : Qt::white;
            painter.fillRect(
                across ? QRect(start, at, length, line) : QRect(at, start, line, length), colour);
        }
    };
    dashes(true, 0, 0, width);
    dashes(true, height - line, 0, width);
    dashes(false, 0, line, height - line);
    dashes(false, width - line, line, height - line);
    const QRect inside(line, line, width - 2 * line, height - 2 * line);
    painter.fillRect(QRect(inside.left(), inside.top(), inside.width(), inner), frameColour_);
    painter.fillRect(QRect(inside.left(), inside.bottom() - inner + 1, inside.width(), inner),
                     frameColour_);
    painter.fillRect(QRect(inside.left(), inside.top(), inner, inside.height()), frameColour_);
    painter.fillRect(QRect(inside.right() - inner + 1, inside.top(), inner, inside.height()),
                     frameColour_);
}

void ImageControlWidget::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
    emit MouseUsed();
}

void ImageControlWidget::mouseReleaseEvent(QMouseEvent *event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed_ = false;
    if (click) {
        emit Clicked();
    }
}

void ImageControlWidget::keyPressEvent(QKeyEvent *event) {
    // Not keypad Enter: it is the screen reader's where-am-I key, and the toolkit passes a key
    // on when the reader is slow to answer, which must not play a move.
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!press || !plain) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key is one press: a mouse cannot repeat a click either.
    if (!event->isAutoRepeat()) {
        emit KeyboardUsed();
        // The move may end the game and even the program; nothing of this widget is used
        // after the click.
        emit Clicked();
    }
}

void ImageControlWidget::focusInEvent(QFocusEvent *event) {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        emit KeyboardUsed();
    }
    update();
    QWidget::focusInEvent(event);
}

void ImageControlWidget::focusOutEvent(QFocusEvent *event) {
    update();
    QWidget::focusOutEvent(event);
}

} // namespace zorp::ui
