#pragma once

#include "WInternalSymboliser.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>

class WCmlCC;
class WCmlCMap;

// Small steps that the Czech, Greek, Polish and Finnish rules share: tag
// tests on whole entries, replacing a map's first concept code, and the two
// ways of moving "53" candidates (question and relative words).
class WRuleTags
{
public:
    static bool hasAll(const QStringList& tags, std::initializer_list<const char*> wanted);
    static bool hasAny(const QStringList& tags, std::initializer_list<const char*> wanted);
    static bool isOneOf(const QString& text, std::initializer_list<const char*> words);
    // Removes the first entry equal to tag; true when there was one.
    static bool removeFirst(QStringList& tags, const QString& tag);
    // Replaces the first entry equal to from by to, in place.
    static bool replaceFirst(QStringList& tags, const QString& from, const QString& to);
    // Keeps only the tags of the set, in their order.
    static void keepOnly(QStringList& tags, const QSet<QString>& set);

    // The map's first concept code becomes a copy of cc; the others stay.
    static void replaceFirstConcept(WCmlCMap* map, const WCmlCC& cc);
    static void setFirstTags(WCmlCMap* map, const QStringList& tags);

    // In each morpheme's list: every candidate without a "53" code that
    // follows the first "53" candidate moves to the front, in its order.
    static void moveOthersBefore53(WInternalSymboliser::CandidateLists& lists);
    // In each morpheme's list: the first "53" candidate moves to the front.
    static void moveFirst53ToFront(WInternalSymboliser::CandidateLists& lists);
};
