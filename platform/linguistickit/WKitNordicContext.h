#pragma once

#include "WKitApertiumAnalyser.h"

#include <QList>
#include <QString>

// Corrections of the Danish, Norwegian and Swedish taggers' choice where the
// neighbouring words settle the class by grammar alone:
// - after the infinitive marker ("å", "at", "att" read as the marker) a word
//   that has an infinitive reading is that verb ("å si", to say; not the
//   possessive "si");
// - "da" or "då" (then; when) read as the subordinator is the adverb when a
//   finite verb follows it at once: a main clause puts its verb second
//   after a fronted adverb ("Da kom han", then he came), while a subordinate
//   clause puts its subject first ("da han kom", when he came).
class WKitNordicContext
{
public:
    using Unit = WKitApertiumAnalyser::Unit;

    // Whether the kit's language of that name ("nob", "dan" ...) takes them.
    static bool appliesTo(const QString& language);

    // For the units of one sentence that have a surface and the tagger's
    // choice for each (aligned, in order), the reading the grammar asks for
    // in place of the tagger's, or null where the tagger's stands. Empty
    // when nothing changes. The readings point into the units.
    static QList<const QString*> corrections(const QList<Unit>& units, const QList<const Unit*>& picks);
};
