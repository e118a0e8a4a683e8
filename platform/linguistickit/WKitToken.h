#pragma once

#include <QString>
#include <QStringList>

// One token of a sentence as the kit's analysers see it. Sense texts are in
// the kit's own form: "lemma+feature+…+TAG", clitic parts after "|".
struct WKitToken
{
    int offset = 0;            // in the analysed text, UTF-16 units
    int length = 0;
    QString text;
    QStringList senses;        // every reading
    QStringList chosen;        // the disambiguated reading(s); may be empty
    int multiword = -1;        // tokens of one multiword unit share an index
    QString multiwordForm;     // the dictionary form of that unit
};
