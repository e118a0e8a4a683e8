#pragma once

#include "WKitPosTagger.h"
#include "WKitToken.h"

#include <QList>
#include <QString>

class WKitTagMap;

// Tokens and readings from the kit's own tagger model (full-form lexicon and
// part-of-speech tagger, see WKitPosTagger), for languages without a
// rule-based analyser here. Each reading is spelt
// "lemma<CLASS><Feature=Value>…", with "<guessed>" for a form the lexicon
// does not hold, and goes through the language's tag table. The model is
// only read after loading, so any number of threads may ask at once.
class WKitTaggerAnalyser
{
public:
    bool load(const QString& modelFile, QString* error);
    QList<WKitToken> tokens(const QString& text, const WKitTagMap& map, bool analyse) const;

    // The analyser's spelling of a reading.
    static QString readingText(const WKitPosTagger::Reading& reading);

private:
    WKitPosTagger m_tagger;
};
