/*
 * Splits text into plain tokens, has the statistical tagger choose a reading for each, and
 * translates the readings through the tag table. tokens cuts the list into sentences and tags each
 * as a whole; the chosen reading then passes through withStem, readingText and the map's
 * senseText, and the tagger's other readings follow without the stem step. The model must be
 * loaded before tokens is asked to analyse.
 */
#include "WKitTaggerAnalyser.h"

#include "WKitLanguage.h"
#include "WKitTagMap.h"

namespace {

bool isTaggerWord(const WKitToken& t)
{
    for (QChar c : t.text) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

} // namespace

bool WKitTaggerAnalyser::load(const QString& modelFile, QString* error)
{
    return m_tagger.load(modelFile, error);
}

QString WKitTaggerAnalyser::readingText(const WKitPosTagger::Reading& reading)
{
    // The result is what WKitTagMap::parseReading takes apart again, where a "+" in the lemma
    // would start a new part. Lemma "pes", class NOUN and features "Case=Nom|Number=Sing" give
    // "pes<NOUN><Case=Nom><Number=Sing>".
    QString out = reading.lemma;
    // The lemma is followed by the tags; characters that would end it early
    // are left out.
    out.remove(QLatin1Char('<'));
    out.remove(QLatin1Char('>'));
    out.remove(QLatin1Char('+'));
    out += QLatin1Char('<') + reading.upos + QLatin1Char('>');
    for (const QString& f : reading.feats.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        out += QLatin1Char('<') + f + QLatin1Char('>');
    if (reading.guessed)
        out += QStringLiteral("<guessed>");
    return out;
}

WKitPosTagger::Reading WKitTaggerAnalyser::withStem(const QString& form, WKitPosTagger::Reading reading) const
{
    if (!reading.guessed || !m_stems.isSet())
        return reading;
    QString lemma;
    bool negated = false;
    if (!m_stems.lemmaFor(form, reading.upos, &lemma, &negated))
        return reading;
    reading.lemma = lemma;
    static const QString negative = QStringLiteral("Polarity=Neg");
    // Polarity is added only once: a guessed "nedělal" with "Tense=Past" and the stem "dělat" ends
    // with "Tense=Past|Polarity=Neg".
    if (negated && !reading.feats.split(QLatin1Char('|')).contains(negative))
        reading.feats = reading.feats.isEmpty() ? negative : reading.feats + QLatin1Char('|') + negative;
    return reading;
}

QList<WKitToken> WKitTaggerAnalyser::tokens(const QString& text, const WKitTagMap& map, bool analyse) const
{
    QList<WKitToken> out = WKitLanguage::plainTokens(text);
    if (!analyse)
        return out;
    // The tagger reads one sentence at a time: its context starts afresh
    // after each sentence end mark.
    qsizetype start = 0;
    while (start < out.size()) {
        qsizetype end = start;
        while (end < out.size()) {
            const QString& t = out.at(end).text;
            // Stepping on before the test keeps the end mark in the sentence it closes and makes
            // each round take at least one token. Only a token of a single character can end a
            // sentence; text without a mark runs to the last token.
            ++end;
            if (t.size() == 1 && map.sentenceEnders().contains(t.at(0)))
                break;
        }
        QStringList forms;
        for (qsizetype i = start; i < end; ++i)
            forms.append(out.at(i).text);
        const QList<WKitPosTagger::Reading> chosen = m_tagger.tag(forms);
        for (qsizetype i = start; i < end; ++i) {
            WKitToken& t = out[i];
            if (!isTaggerWord(t)) {
                t.senses.append(map.punctuationSense(t.text));
                t.chosen = t.senses;
                continue;
            }
            // Readings are matched to tokens by position, so tag has to return one for each form,
            // in order.
            const WKitPosTagger::Reading pick = withStem(t.text, chosen.at(i - start));
            const QString first = map.senseText(readingText(pick), t.text);
            if (!first.isEmpty()) {
                t.chosen.append(first);
                t.senses.append(first);
            }
            for (const WKitPosTagger::Reading& r : m_tagger.readings(t.text)) {
                const QString s = map.senseText(readingText(r), t.text);
                // The chosen sense was added first and is not repeated when it turns up among the
                // tagger's readings.
                if (!s.isEmpty() && !t.senses.contains(s))
                    t.senses.append(s);
            }
        }
        start = end;
    }
    return out;
}
