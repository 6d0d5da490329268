// A text fitted to its box by a slightly smaller font where needed.

#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

class QLabel;
class QLineEdit;

namespace zorp::ui {

// The designed font where the text fits the box; else the same font a little smaller, as
// large as still fits. The stand-in fonts are wider than the designed ones, and a cut text
// reads wrong ("ZORI" for "ZORP!"). Flags are those of QFontMetricsF::boundingRect.
QFont FittedFont(const QFont &designed, const QString &text, const QSizeF &box, int flags);

// The label's text in its designed font, made to fit the label as it is placed now.
void FitLabel(QLabel *label, const QFont &designed);

// The same when the label is first shown: the texts of a hidden panel cost nothing at start-up.
void FitLabelWhenShown(QLabel *label, const QFont &designed);

// The label sized to its text when first shown, for the same reason.
void SizeLabelWhenShown(QLabel *label);

// A name box shows the whole name however wide its letters: fitted when first shown, then
// again at every change.
void KeepFitted(QLineEdit *box, const QFont &designed);

} // namespace zorp::ui
