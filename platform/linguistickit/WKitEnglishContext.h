#pragma once

#include "WKitApertiumAnalyser.h"

#include <QList>
#include <QString>

// Corrections of the English tagger's choice between the noun and the verb
// reading of one spelling ("help", "plans"), where the word before it
// settles the class by grammar alone:
// - the verb after a modal ("can help"), after "do" with "not" ("don't
//   care"), after a subject pronoun ("they need"; "you" and "it" only when
//   they open the clause), and after the infinitive "to" when an object
//   follows ("to plan the trip"), and opening a clause with an object
//   after it ("Check the list.");
// - the noun after an article or a possessive ("the help", "my care"),
//   after a plain adjective ("good plans") and after a preposition other
//   than "to" ("for help").
// Only the base and present forms of a verb are weighed; "-ing" and past
// forms are left to the tagger.
class WKitEnglishContext
{
public:
    using Unit = WKitApertiumAnalyser::Unit;

    // For the units of one sentence that have a surface and the tagger's
    // choice for each (aligned, in order), the reading the grammar asks for
    // in place of the tagger's, or null where the tagger's stands. Empty
    // when nothing changes.
    static QList<const QString*> corrections(const QList<Unit>& units, const QList<const Unit*>& picks);
};
