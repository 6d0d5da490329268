#include "ui/board_view.h"

#include "media/builtin_media.h"
#include "ui/fonts.h"
#include "ui/image_control_widget.h"
#include "ui/local_text.h"
#include "ui/sound_holder.h"
#include "ui/text_fit.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace zorp::ui {

namespace {

// The status line's designed font; a long line is fitted down from it.
QFont StatusFont() {
    return ImpactFont(12);
}

} // namespace

BoardView::BoardView(const Game &game, QWidget *parent) : QWidget(parent), game_(game) {
    setObjectName("Zorp");
    setFixedSize(TwipsRect(0, 0, 7080, 4965).size());
    BuildSoundHolders();
    BuildStatusLine();
    BuildTargets();
    NameForScreenReaders();
}

void BoardView::BuildSoundHolders() {
    const QPixmap speaker = media::LoudspeakerPicture();
    const std::array<std::pair<const char *, QRect>, 4> holders = {{
        {"StartSound", TwipsRect(5280, 0, 375, 255)},
        {"SoundMove", TwipsRect(3960, 0, 375, 255)},
        {"SoundSlide", TwipsRect(4320, 0, 375, 255)},
        {"SoundSlideRinkel", TwipsRect(4680, 0, 495, 255)},
    }};
    for (const auto &[name, place] : holders) {
        new SoundHolder(name, place, speaker, this);
    }
}

void BoardView::BuildStatusLine() {
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setGeometry(TwipsRect(960, 360, 5055, 375));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFont(StatusFont());
    label1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetStatusColour(Qt::white);
}

void BoardView::BuildTargets() {
    const QPixmap column = media::ColumnPicture();
    for (int i = 0; i < 3; ++i) {
        auto *target = new ImageControlWidget(this);
        target->setObjectName(QString("Row%1").arg(i + 1));
        target->SetPicture(column);
        connect(target, &ImageControlWidget::Clicked, this,
                [this, i] { emit ColumnClicked(i + 1); });
        row_[i] = target;
    }
    const QPixmap handle = media::HandlePicture();
    for (int h = 1; h <= 12; ++h) {
        auto *target = new ImageControlWidget(this);
        target->setObjectName(QString("Slider(%1)").arg(h));
        target->SetPicture(handle);
        connect(target, &ImageControlWidget::Clicked, this, [this, h] { emit HandleClicked(h); });
        slider_[h - 1] = target;
    }
}

void BoardView::NameForScreenReaders() {
    for (int i = 0; i < 3; ++i) {
        row_[i]->setAccessibleName(QString("Column %1").arg(i + 1));
        row_[i]->setAccessibleDescription(QString("Drop a piece into column %1").arg(i + 1));
    }
    const QStringList rows = {"top", "middle", "bottom"};
    for (int h = 1; h <= 12; ++h) {
        // Handles 1 to 3 and 7 to 9 push their row right, the others left.
        const bool right = h <= 3 || (h >= 7 && h <= 9);
        slider_[h - 1]->setAccessibleName(
            QString("Push %1 row %2").arg(rows[(h - 1) % 3], right ? "right" : "left"));
        slider_[h - 1]->setAccessibleDescription(
            QString("Slide the %1 row one step to the %2")
                .arg(rows[(h - 1) % 3], right ? "right" : "left"));
    }
    // Its name is what it shows; what it is, is said beside.
    label1_->setAccessibleDescription("Status line");
}

void BoardView::Refresh() {
    auto show = [](QWidget *widget, const ImageControl &control) {
        widget->setGeometry(TwipsRect(control.left, control.top, control.width, control.height));
        if (control.cursor != CursorPicture::None) {
            widget->setCursor(media::Cursor(control.cursor));
        }
        widget->setVisible(control.visible);
        widget->setEnabled(control.enabled);
    };
    for (int i = 0; i < 12; ++i) {
        show(slider_[i], game_.Slider[i]);
    }
    for (int i = 0; i < 3; ++i) {
        show(row_[i], game_.Row[i]);
    }
    const QString status = FromLocal(game_.Label1);
    if (label1_->text() != status) {
        label1_->setText(status);
        FitLabel(label1_, StatusFont());
    }
    update();
}

void BoardView::SetBackground(const QColor &colour) {
    background_ = colour;
    update();
}

void BoardView::SetStatusColour(const QColor &colour) {
    QPalette palette = label1_->palette();
    palette.setColor(QPalette::WindowText, colour);
    label1_->setPalette(palette);
}

void BoardView::PlaceStatusLine(const QRect &place) {
    label1_->setGeometry(place);
    FitLabel(label1_, StatusFont());
}

namespace {

// Kept no bigger than it is seen, so a huge picture costs no more memory than a small one.
QPixmap AtDrawnSize(const QImage &picture, const ImageControlWidget &control) {
    const QSize size = control.DrawnSize();
    // A control not laid out yet keeps the picture whole and stretches it when drawn.
    if (size.isEmpty()) {
        return QPixmap::fromImage(picture);
    }
    QPixmap pixmap =
        QPixmap::fromImage(picture.size() == size ? picture
                                                  : picture.scaled(size, Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(control.devicePixelRatioF());
    return pixmap;
}

} // namespace

void BoardView::SetColumnPicture(int column, const QImage &picture) {
    ImageControlWidget *target = row_.at(column - 1);
    target->SetPicture(AtDrawnSize(picture, *target));
}

void BoardView::SetHandlePicture(const QImage &picture) {
    // The handles differ in size by a rounded pixel at most. Each size is made once and shared,
    // the others from the first, so a huge picture is scaled down only once.
    std::vector<QPixmap> made;
    for (ImageControlWidget *handle : slider_) {
        auto same = std::find_if(made.begin(), made.end(), [handle](const QPixmap &pixmap) {
            return pixmap.size() == handle->DrawnSize();
        });
        if (same == made.end()) {
            same = made.insert(made.end(),
                               AtDrawnSize(made.empty() ? picture : made[0].toImage(), *handle));
        }
        handle->SetPicture(*same);
    }
}

QSize BoardView::ColumnDrawnSize(int column) const {
    return row_.at(column - 1)->DrawnSize();
}

QSize BoardView::HandleDrawnSize() const {
    return slider_[0]->DrawnSize();
}

void BoardView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen outline(Qt::black, 1);
    painter.setPen(outline);
    // The outline lies inside the piece's own square, as a shape's border does, so on the board
    // it stays under the column picture and never spills past the column's edge.
    const qreal inset = outline.widthF() / 2;
    auto draw = [&painter, inset](const std::array<Shape, 5> &pieces, const QColor &colour) {
        painter.setBrush(colour);
        for (const Shape &piece : pieces) {
            if (piece.visible) {
                const QRectF square = TwipsRect(piece.left, piece.top, piece.width, piece.height);
                painter.drawEllipse(square.adjusted(inset, inset, -inset, -inset));
            }
        }
    };
    draw(game_.Red, QColor(255, 0, 0));
    draw(game_.Yellow, QColor(255, 255, 0));
}

} // namespace zorp::ui
