// A text fitted to its box by a slightly smaller font where needed.

#include "ui/text/text_fit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <functional>
#include <utility>

namespace zorp::ui {

namespace {

// Sizes go down in quarter points, and never below a size that is still legible.
constexpr double kStep = 0.25;
constexpr double kSmallest = 4.0;

QSizeF Needed(const QFont &font, const QString &text, const QSizeF &box, int flags) {
    return QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), box), flags, text).size();
}

bool Fits(const QSizeF &needed, const QSizeF &box) {
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// Where a line edit draws its text: inside its contents, less the edit's own margins of
// two pixels left and right and one above and below, and room for the cursor at the end.
QSizeF LineEditTextArea(const QLineEdit *box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    const int cursor = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, box);
    return {static_cast<qreal>(contents.width() - margins.left() - margins.right() - 4 - cursor),
            static_cast<qreal>(contents.height() - margins.top() - margins.bottom() - 2)};
}

// Runs its step at the widget's first Show event, then goes.
class OnFirstShow : public QObject {
public:
    OnFirstShow(QWidget *widget, std::function<void()> step)
        : QObject(widget), step_(std::move(step)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            step_();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> step_;
};

void WhenFirstShown(QWidget *widget, std::function<void()> step) {
    widget->installEventFilter(new OnFirstShow(widget, std::move(step)));
}

} // namespace

QFont FittedFont(const QFont &designed, const QString &text, const QSizeF &box, int flags) {
    if (text.isEmpty() || Fits(Needed(designed, text, box, flags), box)) {
        return designed;
    }
    // Text grows with its size, so a smaller size in this box is first tried as the designed
    // size in a box as much larger: every size tried would cost a font engine of its own.
    const double size = designed.pointSizeF();
    double smaller = size - kStep;
    for (; smaller > kSmallest; smaller -= kStep) {
        const QSizeF larger = box * (size / smaller);
        if (Fits(Needed(designed, text, larger, flags), larger)) {
            break;
        }
    }
    // Glyphs are hinted to whole pixels at each size: the real size has the last word.
    QFont font = designed;
    for (;; smaller -= kStep) {
        font.setPointSizeF(std::max(smaller, kSmallest));
        if (smaller <= kSmallest || Fits(Needed(font, text, box, flags), box)) {
            return font;
        }
    }
}

void FitLabel(QLabel *label, const QFont &designed) {
    const int margin = label->margin();
    const QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags =
        static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    label->setFont(FittedFont(designed, label->text(), box.size(), flags));
}

void FitLabelWhenShown(QLabel *label, const QFont &designed) {
    label->setFont(designed);
    WhenFirstShown(label, [label, designed] { FitLabel(label, designed); });
}

void SizeLabelWhenShown(QLabel *label) {
    WhenFirstShown(label, [label] { label->adjustSize(); });
}

void KeepFitted(QLineEdit *box, const QFont &designed) {
    // A box's font costs a font engine as soon as it is set: the name boxes are hidden at
    // start-up, so theirs is made when they are first shown.
    WhenFirstShown(box, [box, designed] {
        auto fit = [box, designed] {
            box->setFont(FittedFont(designed, box->displayText(), LineEditTextArea(box), 0));
        };
        QObject::connect(box, &QLineEdit::textChanged, box, fit);
        fit();
    });
}

} // namespace zorp::ui
