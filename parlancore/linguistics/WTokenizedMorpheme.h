#pragma once

#include "WTokenizedSense.h"

#include <QList>
#include <QString>

// One part of a word (a compound or a word with clitics has several). The
// first sense is the tagger's choice.
//
// Copy assignment replaces the text only and keeps the target's senses: the
// language rules rely on it to rename a morpheme without losing its readings.
// Construction copies everything, and so does move assignment, which the
// containers use when they shift elements (an insert or removal in a list of
// morphemes must never strip the readings of the morphemes it moves).
class WTokenizedMorpheme
{
public:
    WTokenizedMorpheme();
    WTokenizedMorpheme(const WTokenizedMorpheme& other);
    WTokenizedMorpheme(WTokenizedMorpheme&& other) noexcept = default;
    ~WTokenizedMorpheme();

    virtual WTokenizedMorpheme& operator=(const WTokenizedMorpheme& other);
    WTokenizedMorpheme& operator=(WTokenizedMorpheme&& other) noexcept = default;

    QList<WTokenizedSense> senses;
    QString text;
};
