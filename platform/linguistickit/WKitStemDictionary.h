#pragma once

#include "WShardedCache.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class Hunspell;

// Lemmas from a spelling dictionary's affix rules, for the words a tagger
// model never saw in training: its guess from the word's ending often gets
// an inflected form wrong ("kůži" is not the lemma of skin), while the
// dictionary strips the ending its rules added and gives the headword
// ("kůže"). Debian's Czech dictionary has no parts of speech, so a stem is
// only taken where its shape suits the class the tagger chose (a verb's
// infinitive ends in "t" or "ci", an adjective in "ý" or "í").
//
// The dictionary is read the first time a stem is asked for; a missing one
// leaves every guess as it was. Hunspell serves one call at a time; each
// form's stems are kept in a bounded cache shared by all threads.
class WKitStemDictionary
{
public:
    WKitStemDictionary();
    ~WKitStemDictionary();

    // The dictionary's two files, "<dictionary>.aff" and "<dictionary>.dic".
    void setDictionary(const QString& dictionary);
    bool isSet() const { return !m_dictionary.isEmpty(); }

    // The dictionary's stems of a form, in its order; empty when it does
    // not know the form or is not installed.
    QStringList stems(const QString& form) const;

    // What a guessed reading of form with the word class upos ("NOUN",
    // "VERB", "ADJ", "PROPN") becomes: true with the lemma the dictionary
    // gives, or false to keep the guess. A stem the word reaches only by
    // dropping a negating or superlative prefix ("nemalý", "nejlepší") is
    // taken for a verb only, with *negated set, whose negation the reading
    // then carries; for other words it would show the opposite.
    bool lemmaFor(const QString& form, const QString& upos, QString* lemma, bool* negated) const;

    // The choice itself, over given stems.
    static bool chooseLemma(const QString& form, const QString& upos, const QStringList& stems, QString* lemma,
                            bool* negated);

private:
    bool open() const;

    QString m_dictionary;
    mutable std::once_flag m_opened;
    mutable std::unique_ptr<Hunspell> m_hunspell;
    mutable QMutex m_mutex;
    mutable WShardedCache<QStringList> m_stems { 50000 / 16 };
};
