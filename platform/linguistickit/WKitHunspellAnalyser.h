#pragma once

#include "WKitToken.h"
#include "WShardedCache.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class WKitTagMap;

// Tokens and readings from a Hunspell dictionary that carries morphology
// (Debian's Hungarian one does: "st:ház po:noun ts:PLUR is:INE"). Each
// analysis is spelt "stem<class><TAG>…": the class is the part of speech,
// or the class a derivation or inflection ends in ("An_MODE_adv" makes an
// adverb, "i_PLACE/TIME_adj" an adjective), and the
// tags are the parts of the inflection and derivation fields cut at "_".
// A word without an analysis gets "form<noun><guessed>". With no tagger
// behind it, the readings are ordered by a fixed preference: closed-class
// words first (articles, conjunctions, the negation, postpositions,
// pronouns), then the analysis with the fewest inflections and derivations.
// Hunspell serves one call at a time; the readings of each form are kept in
// a bounded cache shared by all threads.
class WKitHunspellAnalyser
{
public:
    WKitHunspellAnalyser();
    ~WKitHunspellAnalyser();

    bool load(const QString& affixFile, const QString& dictionaryFile, QString* error);
    QList<WKitToken> tokens(const QString& text, const WKitTagMap& map, bool analyse) const;
    // The readings of one word, preferred first.
    QStringList readings(const QString& word) const;

    // The reading spelt from one Hunspell analysis, and its rank (lower is
    // preferred).
    static QString readingOf(const QString& analysis, int* rank);

private:
    std::unique_ptr<Hunspell> m_hunspell;
    mutable QMutex m_mutex;
    mutable WShardedCache<QStringList> m_readings { 100000 / 16 };
};
