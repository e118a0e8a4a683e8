#include "WKitNordicContext.h"

#include "WKitSentenceChoices.h"

#include <QStringView>

// (their own namespace: the kit is built as one unit with the other
// languages' helpers of the same names)
namespace nordic {

QStringView lemmaOf(QStringView reading)
{
    const qsizetype lt = reading.indexOf(QLatin1Char('<'));
    return lt < 0 ? reading : reading.left(lt);
}

// Whether the reading is of one word (no "+" joins another) and carries the
// tag, brackets included ("<inf>").
bool hasTag(QStringView reading, QLatin1String tag)
{
    return !reading.contains(QLatin1Char('+')) && reading.contains(tag);
}

bool isVerb(QStringView reading)
{
    return hasTag(reading, QLatin1String("<vblex>")) || hasTag(reading, QLatin1String("<vbser>"))
        || hasTag(reading, QLatin1String("<vbhaver>")) || hasTag(reading, QLatin1String("<vbmod>"))
        || hasTag(reading, QLatin1String("<vaux>"));
}

bool isInfinitive(QStringView reading)
{
    return isVerb(reading) && hasTag(reading, QLatin1String("<inf>"));
}

// A present, past or imperative form (a past read as the imperative of the
// same spelling, "kom", is finite all the same).
bool isFiniteVerb(QStringView reading)
{
    return isVerb(reading)
        && (hasTag(reading, QLatin1String("<pres>")) || hasTag(reading, QLatin1String("<pret>"))
            || hasTag(reading, QLatin1String("<past>")) || hasTag(reading, QLatin1String("<imp>")));
}

bool isAdverb(QStringView reading)
{
    return hasTag(reading, QLatin1String("<adv>"));
}

} // namespace nordic


bool WKitNordicContext::appliesTo(const QString& language)
{
    return language == QLatin1String("nob") || language == QLatin1String("nno") || language == QLatin1String("dan")
        || language == QLatin1String("swe");
}

QList<const QString*> WKitNordicContext::corrections(const QList<Unit>& units, const QList<const Unit*>& picks)
{
    WKitSentenceChoices choices(units, picks);
    if (!choices.aligned())
        return {};
    const auto& words = choices.words();
    const qsizetype n = choices.size();
    auto set = [&](qsizetype i, const QString* reading) { choices.set(i, reading); };
    auto pickOf = [&](qsizetype i) { return choices.pickOf(i); };
    auto surfaceIs = [&](qsizetype i, const char* text) {
        return words.at(i)->surface.compare(QString::fromUtf8(text), Qt::CaseInsensitive) == 0;
    };
    auto first = [&](qsizetype i, bool (*test)(QStringView)) -> const QString* {
        for (const QString& r : words.at(i)->readings) {
            if (test(r))
                return &r;
        }
        return nullptr;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView pick = pickOf(i);
        // "å si", "at tage", "att tro": the infinitive after the marker.
        if (i > 0 && (surfaceIs(i - 1, "å") || surfaceIs(i - 1, "at") || surfaceIs(i - 1, "att"))
            && !nordic::isVerb(pick)) {
            const QStringView marker = pickOf(i - 1);
            // Danish "at" is also "that": only where it was read as the
            // marker; Norwegian "å" (also a brook) and Swedish "att" (the
            // analyser's only reading being "that") before a verb always
            const bool isMarker = nordic::hasTag(marker, QLatin1String("<part>")) || surfaceIs(i - 1, "att")
                || surfaceIs(i - 1, "å");
            if (isMarker) {
                set(i, first(i, nordic::isInfinitive));
                continue;
            }
        }
        // "Da kom han": the adverb, its clause's verb second.
        if ((surfaceIs(i, "da") || surfaceIs(i, "då")) && i + 1 < n && !nordic::isAdverb(pick)
            && (nordic::lemmaOf(pick) == QLatin1String("da") || nordic::lemmaOf(pick) == QString::fromUtf8("då"))) {
            const QStringView next = pickOf(i + 1);
            if (nordic::isFiniteVerb(next))
                set(i, first(i, nordic::isAdverb));
        }
    }
    return choices.corrections();
}
