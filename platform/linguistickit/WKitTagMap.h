#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <array>

#include "WShardedCache.h"

// The translation of an analyser's reading into the kit's own spelling for
// one language: tagger tag, feature tags and restored lemmas. Read from a
// plain table file (one per language in the kit's data folder):
//
//   pos    <TAG>   <analyser tags that must all be present>   [<lemma>|*]   [<extra features>]
//          (an extra feature "-X": the "feat" lines give this reading no X)
//   feat   <analyser tag>   <feature>
//   lemma  <analysed lemma>   <surface, lower case, or *>   <lemma to give, or * for the surface>
//   punct  <TAG>   <features>
//   split  <surface ending at which a joined reading is cut into two tokens>
//   sentend <characters that end a sentence>
//   whole  <lemmas of multiword units whose form keeps the words after "#">
//   abbr   <abbreviations that do not end a sentence, without their full stop>
//   np     <noun-phrase pattern: tags joined by "|", each item may end in ? * +>
//   unit   <lemma of a multiword unit that stays one token, any case>
//   compound <mark>   words the dictionary lacks are read as compounds of
//                     words it has, their lemmas joined by the mark
//
// Fields are separated by tabs; lists inside a field by spaces. The first
// matching "pos" line wins.
class WKitTagMap
{
public:
    struct Part
    {
        QString lemma;
        QStringList tags;
    };

    bool load(const QString& file, QString* error);

    // Kit sense text of an analyser reading ("lemma<a><b>+lemma<c>") for
    // the given surface; empty for an unknown word.
    QString senseText(const QString& reading, const QString& surface) const;
    // The sense text of a punctuation character the analyser passed over.
    QString punctuationSense(const QString& text) const;

    static QList<Part> parseReading(const QString& reading);
    QString tagFor(const Part& part) const;
    QStringList featuresFor(const Part& part) const;
    QString lemmaFor(const Part& part, const QString& surface) const;

    const QStringList& splitEndings() const { return m_split; }
    const QString& sentenceEnders() const { return m_sentEnd; }
    // The form of a multiword unit's reading ("ter<vblex><pri># de"): its
    // lemma, with the words after "#" when the table names the lemma
    // ("ter de"); empty for a joined or unknown reading.
    QString multiwordForm(const QString& reading) const;
    bool isAbbreviation(const QString& word) const { return m_abbreviations.contains(word.toLower()); }
    const QStringList& nounPhrasePatterns() const { return m_np; }
    // A multiword unit the analyser read with this lemma is given as one
    // token with its own readings, not word by word.
    bool keepsUnit(const QString& lemma) const { return !m_units.isEmpty() && m_units.contains(lemma.toLower()); }
    // The mark between a decomposed compound's members; null when the
    // language's unknown words are not decomposed.
    QChar compoundMark() const { return m_compoundMark; }
    // Every tag the table can give a reading (its "pos" and "punct" tags),
    // and every feature ("feat" outputs and the extra features of "pos").
    QStringList producedTags() const;
    QStringList producedFeatures() const;

private:
    struct PosRule
    {
        QString tag;
        QStringList required;
        QString lemma;  // empty: any
        QStringList extra;
    };
    struct LemmaRule
    {
        QString surface;  // "*": any
        QString lemma;    // "*": the surface
    };

    QString computeSenseText(const QString& reading, const QString& surface) const;

    QList<PosRule> m_pos;
    QHash<QString, QString> m_features;
    QHash<QString, QList<LemmaRule>> m_lemmas;
    QStringList m_lemmaKeys;  // the lemmas that have rules, as the table names them
    QString m_punctTag = QStringLiteral("PUNCT");
    QStringList m_punctFeatures{QStringLiteral("Punct")};
    QStringList m_split;
    QString m_sentEnd = QStringLiteral(".!?");
    QStringList m_wholeForms;
    QStringList m_abbreviations;
    QStringList m_np;
    QStringList m_units;
    QChar m_compoundMark;

    // Sense texts already worked out, by reading and (lower-case) surface:
    // a text repeats its words, and the translation is the kit layer's
    // dearest own step. Spread over shards, each with its own lock, so that
    // threads analysing at once seldom wait for one another. Bounded; a full
    // shard is emptied.
    mutable WShardedCache<QString> m_senseCache { 100000 / 16 };
};
