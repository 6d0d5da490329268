#pragma once

#include <QValidator>

namespace zorp::ui {

// Characters as a player sees them (grapheme clusters), so an emoji with its modifiers or a
// letter with its accents counts once and is never split.
int CountCharacters(const QString &text);

// What a name box accepts: no control characters, and at most `characters` characters.
// Typing or pasting beyond the limit keeps the whole characters that fit; an edit that only
// removes text is always taken.
class NameValidator : public QValidator {
    Q_OBJECT
public:
    explicit NameValidator(QObject *parent);

    // A name set from the file is kept whole, however long it is.
    void Allow(const QString &name);
    // The box's text before the edit under test, to tell what the edit inserted.
    void SetCurrent(const QString &text) { current_ = text; }

    State validate(QString &input, int &pos) const override;

private:
    bool Fits(const QString &text) const;

    int characters_;
    qsizetype units_;
    QString current_;
};

} // namespace zorp::ui
