#pragma once

#include "WKitToken.h"
#include "WShardedCache.h"

#include <QHash>
#include <QList>
#include <QStringView>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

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
//
// A table of forms ("hun.forms" beside the tag table) holds the readings of
// every headword of the dictionary, made ahead by the same analysis
// (`kittagger hunspell-forms`): a text's plain forms are then answered
// without Hunspell, which spends some 50 µs on each new Hungarian form. Its
// first line names the sizes of the dictionary's two files; a table made
// from another dictionary is not used.
class WKitHunspellAnalyser
{
public:
    WKitHunspellAnalyser();
    ~WKitHunspellAnalyser();

    bool load(const QString& affixFile, const QString& dictionaryFile, QString* error);
    QList<WKitToken> tokens(const QString& text, const WKitTagMap& map, bool analyse) const;
    // The readings of one word, preferred first.
    QStringList readings(const QString& word) const;
    // The readings of each word of a sentence (marks included, with no
    // readings), the preference corrected by the neighbours.
    QList<QStringList> sentenceReadings(const QStringList& words) const;
    // The corrections by the neighbours: a participle between a determiner
    // or adjective and a noun is the adjective; a capitalised word inside a
    // sentence is a name; "az" before a verb, a conjunction, a mark or the
    // end is the pronoun; a relative or question word of the adjective
    // class with no noun after it is a pronoun; a noun that is also an
    // adjective is the adjective before a noun; a noun or adjective that is
    // also a finite verb is the verb outside a noun phrase.
    static void preferInContext(const QStringList& words, QList<QStringList>& readings);

    // The table of forms made by writeForms; false with an error for a file
    // that cannot be read or is no such table. A table made from another
    // dictionary than the one loaded is left unused (true, with a note in
    // *error). Load the dictionary first.
    bool loadForms(const QString& file, QString* error);
    bool hasForms() const { return !m_forms.isEmpty(); }
    // Writes the readings of the given forms as a table for this dictionary.
    bool writeForms(const QStringList& forms, const QString& file, QString* error) const;
    // The headwords of a Hunspell dictionary file (".dic").
    static QStringList headwords(const QString& dictionaryFile, QString* error);

    // Drops the readings of a token in another class than its chosen one,
    // save those that are the word itself ("este", the evening and in the
    // evening): a case or derived form of another word ("például", for
    // example, is the essive of "példa") would show that word's thing for
    // an adverb, as the symboliser offers a later reading's concepts when
    // the first reading has none.
    static void offerOnlyHomographs(WKitToken& token);

    // The reading spelt from one Hunspell analysis, and its rank (lower is
    // preferred): of the whole word, or of a compound's last member and a
    // verb without its preverb.
    static QString readingOf(const QString& analysis, int* rank, bool whole = true);

private:
    QString fingerprint() const;
    QStringList analysed(const QString& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_affixFile;
    QString m_dictionaryFile;
    // The table's text, and each form's readings as a span of it.
    QString m_formsText;
    QHash<QStringView, std::pair<qsizetype, qsizetype>> m_forms;
    mutable QMutex m_mutex;
    mutable WShardedCache<QStringList> m_readings { 100000 / 16 };
};
