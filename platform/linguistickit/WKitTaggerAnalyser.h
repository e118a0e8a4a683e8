#pragma once

#include "WKitPosTagger.h"
#include "WKitStemDictionary.h"
#include "WKitToken.h"

#include <QList>
#include <QString>

class WKitTagMap;

// Tokens and readings from the kit's own tagger model (full-form lexicon and
// part-of-speech tagger, see WKitPosTagger), for languages without a
// rule-based analyser here. Each reading is spelt
// "lemma<CLASS><Feature=Value>…", with "<guessed>" for a form the lexicon
// does not hold, and goes through the language's tag table. A guessed
// reading takes its lemma from a spelling dictionary's stems where one is
// set (see WKitStemDictionary). The model is only read after loading, so
// any number of threads may ask at once.
class WKitTaggerAnalyser
{
public:
    bool load(const QString& modelFile, QString* error);
    // The spelling dictionary ("<dictionary>.aff" and ".dic") whose stems
    // are the lemmas of words the model never saw.
    void setStemDictionary(const QString& dictionary) { m_stems.setDictionary(dictionary); }
    QList<WKitToken> tokens(const QString& text, const WKitTagMap& map, bool analyse) const;

    // The analyser's spelling of a reading.
    static QString readingText(const WKitPosTagger::Reading& reading);

private:
    // The reading chosen for a word, its lemma from the stems when guessed.
    WKitPosTagger::Reading withStem(const QString& form, WKitPosTagger::Reading reading) const;

    WKitPosTagger m_tagger;
    WKitStemDictionary m_stems;
};
