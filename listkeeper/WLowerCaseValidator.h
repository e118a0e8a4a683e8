#pragma once

#include <QValidator>

// The previewer's word field: small letters only, no word of a lone space
// and never two spaces typed at its end.
class WLowerCaseValidator : public QValidator
{
    Q_OBJECT
public:
    explicit WLowerCaseValidator(QObject* parent = nullptr);

    // Edits the text in place and always accepts it: a lone white-space
    // character is removed, a second white-space character at the end is
    // removed, and the whole is put in small letters.
    State validate(QString& input, int& pos) const override;
};
