/*
 * Tidies typed text in place instead of refusing it.
 */
#include "WLowerCaseValidator.h"

WLowerCaseValidator::WLowerCaseValidator(QObject* parent) : QValidator(parent) {}

QValidator::State WLowerCaseValidator::validate(QString& input, int& pos) const
{
    const qsizetype size = input.size();
    if (size == 1 && input.at(0).isSpace())
        input.clear();
    else if (size > 1 && input.at(size - 1).isSpace() && input.at(size - 2).isSpace())
        input.chop(1);
    input = input.toLower();
    // A removed character can leave the cursor past the end: two spaces after "a" with pos 3
    // become one with pos 2.
    pos = qMin(pos, int(input.size()));
    return Acceptable;
}

#include "moc_WLowerCaseValidator.cpp"
