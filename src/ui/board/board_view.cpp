// The board: client area, column targets, handles, cells and status line, drawn from Game.

#include "ui/board/board_view.h"

#include "game/board.h"
#include "game/layout.h"
#include "game/move_words.h"
#include "media/builtin_media.h"
#include "ui/board/announcer.h"
#include "ui/board/image_control_widget.h"
#include "ui/board/sound_holder.h"
#include "ui/board/status_line.h"
#include "ui/text/fonts.h"
#include "ui/text/local_text.h"
#include "ui/text/text_fit.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zorp::ui {

namespace {

// The status line's designed font; a long line is fitted down from it.
QFont StatusFont() {
    return ImpactFont(12);
}

bool TakesFocus(const ImageControl &control) {
    return control.visible && control.enabled;
}

} // namespace

BoardView::BoardView(const Game &game, QWidget *parent) : QWidget(parent), game_(game) {
    setObjectName("Zorp");
    setFixedSize(TwipsRect(0, 0, 7080, 4965).size());
    BuildSoundHolders();
    BuildStatusLine();
    // Below the targets, so every click still lands on a target.
    BuildCells();
    BuildTargets();
    SetStatusColour(Qt::white);
    announcer_ = new Announcer(this);
    announcer_->lower();
    NameForScreenReaders();
}

void BoardView::BuildSoundHolders() {
    const QPixmap speaker = media::LoudspeakerPicture();
    struct Holder {
        const char *name;
        QRect place;
        // What it plays, for a screen reader.
        const char *plays;
    };
    const std::array<Holder, 4> holders = {{
        {"StartSound", TwipsRect(5280, 0, 375, 255), "Start-up sound"},
        {"SoundMove", TwipsRect(3960, 0, 375, 255), "Drop sound"},
        {"SoundSlide", TwipsRect(4320, 0, 375, 255), "Slide sound"},
        {"SoundSlideRinkel", TwipsRect(4680, 0, 495, 255), "Falling piece sound"},
    }};
    for (const Holder &holder : holders) {
        (new SoundHolder(holder.name, holder.place, speaker, this))
            ->setAccessibleName(holder.plays);
    }
}

void BoardView::BuildStatusLine() {
    label1_ = new StatusLine(this);
    label1_->setObjectName("Label1");
    label1_->setGeometry(TwipsRect(960, 360, 5055, 375));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFont(StatusFont());
    label1_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BoardView::BuildCells() {
    for (int k = 0; k < 9; ++k) {
        auto *cell = new QLabel(this);
        cell->setObjectName(QString("Cell%1").arg(k + 1));
        cell->setGeometry(TwipsRect(layout::ColumnLeft(k % 3 + 1), layout::RowTop(k / 3 + 1),
                                    layout::kCell, layout::kCell));
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->hide();
        // Below every other control, so every click still lands on a target.
        cell->lower();
        cell_[k] = cell;
    }
}

void BoardView::ShowCells(bool shown) {
    if (shown == cell_[0]->isVisibleTo(this)) {
        return;
    }
    if (shown) {
        // New cells each time the board appears: a screen reader keeps the visible state it
        // first read of an object, and Qt tells it only that a shown object is now showing,
        // so cells once read hidden would stay out of its review for good.
        for (QLabel *cell : cell_) {
            delete cell;
        }
        BuildCells();
    }
    for (QLabel *cell : cell_) {
        cell->setVisible(shown);
    }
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
    // Each row's handles stand, from the left, outer left (r + 6), inner left (r), inner
    // right (r + 3) and outer right (r + 9).
    std::size_t next = 0;
    for (ImageControlWidget *target : row_) {
        keyboardOrder_[next++] = target;
    }
    for (int r = 1; r <= 3; ++r) {
        for (int h : {r + 6, r, r + 3, r + 9}) {
            keyboardOrder_[next++] = slider_[h - 1];
        }
    }
    for (ImageControlWidget *target : keyboardOrder_) {
        connect(target, &ImageControlWidget::KeyboardUsed, this, [this] { ShowFocusFrame(true); });
        connect(target, &ImageControlWidget::MouseUsed, this, [this] { ShowFocusFrame(false); });
    }
}

void BoardView::SetKeyboardPlay(bool on) {
    for (ImageControlWidget *target : keyboardOrder_) {
        target->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool BoardView::FocusFirstTarget() {
    for (ImageControlWidget *target : keyboardOrder_) {
        if (TakesFocus(ControlOf(target)) && target->focusPolicy() != Qt::NoFocus) {
            target->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void BoardView::HoldFocus() {
    focusHeld_ = true;
}

void BoardView::FocusAfterSlide() {
    focusHeld_ = false;
    ApplyTargets();
}

void BoardView::AddCover(QWidget *cover) {
    for (ImageControlWidget *target : keyboardOrder_) {
        target->AddCover(cover);
    }
}

void BoardView::ShowFocusFrame(bool shown) {
    for (ImageControlWidget *target : keyboardOrder_) {
        target->SetFocusFrameShown(shown);
    }
}

void BoardView::NameForScreenReaders() {
    for (int i = 0; i < 3; ++i) {
        row_[i]->setAccessibleName(QString("Column %1").arg(i + 1));
    }
    for (int h = 1; h <= 12; ++h) {
        slider_[h - 1]->setAccessibleName(QString::fromStdString(HandleName(h)));
    }
    // Its name is what it shows; what it is, is said beside.
    label1_->setAccessibleDescription("Status line");
    setAccessibleName("Board");
}

// The game's targets, read here and in DescribeForScreenReaders alone.
const ImageControl &BoardView::ControlOf(const ImageControlWidget *target) const {
    for (std::size_t i = 0; i < row_.size(); ++i) {
        if (row_[i] == target) {
            return game_.Row()[i];
        }
    }
    const auto handle = std::find(slider_.begin(), slider_.end(), target);
    return game_.Slider().at(static_cast<std::size_t>(handle - slider_.begin()));
}

void BoardView::Refresh() {
    ApplyTargets();
    DescribeForScreenReaders();
    const QString status = FromLocal(game_.Label1());
    if (label1_->text() != status) {
        label1_->setText(status);
        FitLabel(label1_, StatusFont());
    }
    update();
}

void BoardView::ApplyTargets() {
    // What is shown and enabled comes first, so the focus can move onto it before the target
    // that holds it is hidden or disabled.
    for (ImageControlWidget *target : keyboardOrder_) {
        const ImageControl &control = ControlOf(target);
        target->setGeometry(TwipsRect(control.left, control.top, control.width, control.height));
        if (control.cursor != CursorPicture::None) {
            target->setCursor(media::Cursor(control.cursor));
        }
        if (TakesFocus(control)) {
            target->setEnabled(true);
            target->show();
        }
    }
    const auto focused =
        std::find(keyboardOrder_.begin(), keyboardOrder_.end(), window()->focusWidget());
    const ImageControlWidget *held =
        focusHeld_ && focused != keyboardOrder_.end() ? *focused : nullptr;
    if (held == nullptr) {
        MoveFocusOffGoingTarget();
    }
    for (ImageControlWidget *target : keyboardOrder_) {
        if (target != held) {
            const ImageControl &control = ControlOf(target);
            target->setVisible(control.visible);
            target->setEnabled(control.enabled);
        }
    }
}

void BoardView::MoveFocusOffGoingTarget() {
    QWidget *focused = window()->focusWidget();
    const auto at = std::find(keyboardOrder_.begin(), keyboardOrder_.end(), focused);
    if (at == keyboardOrder_.end() || TakesFocus(ControlOf(*at))) {
        return;
    }
    if (ImageControlWidget *next = NearestOnTheSameSide(*at)) {
        next->setFocus(Qt::OtherFocusReason);
    } else {
        focused->clearFocus();
    }
}

// Where the player pressed: a handle hidden by its own slide leaves the keys on its side of the
// board, not on some handle across it. A step across counts twice a step up or down, so the keys
// stay in the column of handles they were in when they can.
ImageControlWidget *BoardView::NearestOnTheSameSide(const ImageControlWidget *going) const {
    const QPoint from = going->geometry().center();
    const int middle = row_[1]->geometry().center().x();
    const auto side = [middle](const QPoint &at) { return (at.x() > middle) - (at.x() < middle); };
    ImageControlWidget *nearest = nullptr;
    bool nearestOnSide = false;
    int nearestCost = 0;
    for (ImageControlWidget *target : keyboardOrder_) {
        if (target == going || !TakesFocus(ControlOf(target))) {
            continue;
        }
        const QPoint step = target->geometry().center() - from;
        const bool onSide = side(target->geometry().center()) == side(from);
        const int cost = 2 * std::abs(step.x()) + std::abs(step.y());
        // One on the same side beats any across; the first in the keyboard order wins a tie.
        if (nearest == nullptr || (onSide && !nearestOnSide) ||
            (onSide == nearestOnSide && cost < nearestCost)) {
            nearest = target;
            nearestOnSide = onSide;
            nearestCost = cost;
        }
    }
    return nearest;
}

// The board string and the side to move, read here for screen readers.
void BoardView::DescribeForScreenReaders() {
    const std::string &board = game_.Hokjes();
    const bool playing = game_.Row()[0].visible;
    const bool redToMove = game_.RedToMove();
    ShowCells(playing);

    for (std::size_t k = 0; k < cell_.size(); ++k) {
        const QString name = QString::fromStdString(CellWords(board, static_cast<int>(k)));
        if (cell_[k]->accessibleName() != name) {
            cell_[k]->setAccessibleName(name);
        }
    }
    const QString toMove = !playing ? QString() : redToMove ? "Red to move" : "Yellow to move";
    if (accessibleDescription() != toMove) {
        setAccessibleDescription(toMove);
    }
    // Where-am-I on a target reads its description: what its column or row holds, and the
    // side to move.
    const QString turn =
        playing ? QLatin1Char(' ') + QString::fromStdString(TurnWords(redToMove)) : QString();
    auto describe = [](QWidget *target, const QString &description) {
        if (target->accessibleDescription() != description) {
            target->setAccessibleDescription(description);
        }
    };
    for (int i = 0; i < 3; ++i) {
        describe(row_[i], QString::fromStdString(ColumnWords(board, i + 1)) + turn +
                              QString(" Drops a piece into column %1.").arg(i + 1));
    }
    for (int h = 1; h <= 12; ++h) {
        const int row = HandleRow(h);
        describe(slider_[h - 1],
                 QString::fromStdString(RowWords(board, row, RowStandOf(game_.Slider(), row))) +
                     turn +
                     QString(" Slides the row one step %1.")
                         .arg(HandlePushesRight(h) ? "right" : "left"));
    }
}

void BoardView::Announce(const QString &text) {
    announcer_->Announce(text);
}

void BoardView::keyPressEvent(QKeyEvent *event) {
    const std::array<std::pair<Qt::Key, QPoint>, 4> directions = {{{Qt::Key_Left, {-1, 0}},
                                                                   {Qt::Key_Right, {1, 0}},
                                                                   {Qt::Key_Up, {0, -1}},
                                                                   {Qt::Key_Down, {0, 1}}}};
    const auto way = std::find_if(directions.begin(), directions.end(),
                                  [event](const auto &d) { return d.first == event->key(); });
    const auto from = std::find(keyboardOrder_.begin(), keyboardOrder_.end(), focusWidget());
    if (way == directions.end() || from == keyboardOrder_.end()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The nearest within a quarter turn of that way, a step aside counting twice a step ahead.
    ImageControlWidget *nearest = nullptr;
    int nearestCost = 0;
    for (ImageControlWidget *target : keyboardOrder_) {
        if (target == *from || !target->isVisible() || !target->isEnabled() ||
            target->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        const QPoint step = target->geometry().center() - (*from)->geometry().center();
        const QPoint dir = way->second;
        const int ahead = step.x() * dir.x() + step.y() * dir.y();
        const int aside = std::abs(step.x() * dir.y() - step.y() * dir.x());
        if (ahead > 0 && aside <= ahead &&
            (nearest == nullptr || ahead + 2 * aside < nearestCost)) {
            nearest = target;
            nearestCost = ahead + 2 * aside;
        }
    }
    if (nearest != nullptr) {
        ShowFocusFrame(true);
        nearest->setFocus(Qt::OtherFocusReason);
    }
}

void BoardView::SetBackground(const QColor &colour) {
    background_ = colour;
    update();
}

void BoardView::SetStatusColour(const QColor &colour) {
    QPalette palette = label1_->palette();
    palette.setColor(QPalette::WindowText, colour);
    label1_->setPalette(palette);
    for (ImageControlWidget *target : keyboardOrder_) {
        target->SetFocusFrameColour(colour);
    }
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
    draw(game_.Red(), QColor(255, 0, 0));
    draw(game_.Yellow(), QColor(255, 255, 0));
}

} // namespace zorp::ui
