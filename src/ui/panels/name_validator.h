// What a name box accepts.

#pragma once

#include <QValidator>

namespace zorp::ui {

// What a name box accepts: no control characters, and at most 16 characters as a player
// sees them (CountCharacters), so an emoji with its modifiers or a letter with its accents
// counts once and is never split. Typing or
// pasting beyond the limit keeps the whole characters that fit; an edit that only removes text
// is always taken. A longer name that zorp.ini gave the box stays whole until it is edited,
// and takes no character more while it holds 16 or more.
class NameValidator : public QValidator {
    Q_OBJECT
public:
    explicit NameValidator(QObject *parent);

    // The box's text before the edit under test, to tell what the edit inserted.
    void SetCurrent(const QString &text) { current_ = text; }

    State validate(QString &input, int &pos) const override;

private:
    bool Fits(const QString &text) const;

    QString current_;
};

} // namespace zorp::ui
