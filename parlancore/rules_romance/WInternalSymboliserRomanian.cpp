#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// The Romanian rule set: a word's first concept code takes its part of
// speech and tags from the reading the linguistic kit gave the word (its
// class, tense, person and number), from a question mark ending the word and
// from a pronoun before it; the qualifier turns those tags into pictures.
// The concept code itself says nothing of these: past its class prefix the
// generated databases number concepts by a hash, so its later digits are
// noise. The rule accepts its own spelling as well, so that running it again
// over a word it has rewritten gives the same result.

namespace {

// "V", "N" or "X" for the kit's word class (or the rule's own letter).
QString romanianPos(const QString& kitPos)
{
    if (kitPos == QLatin1String("VERB") || kitPos == QLatin1String("V"))
        return QStringLiteral("V");
    if (kitPos == QLatin1String("NOUN") || kitPos == QLatin1String("PROP") || kitPos == QLatin1String("N"))
        return QStringLiteral("N");
    return QStringLiteral("X");
}

// The tense tag of a verb reading: the kit's present (indicative or
// subjunctive), simple past and pluperfect, future and imperfect. The
// imperative ("Impv") is no tense here.
QString romanianTense(const QStringList& kitTags)
{
    static const struct
    {
        const char* kit;
        const char* tense;
    } tenses[] = {
        {"PresInd", "Pres"}, {"PresSubj", "Pres"}, {"Pres", "Pres"}, {"Perf", "Past"},
        {"PastTense", "Past"}, {"Past", "Past"},   {"Pluperf", "Past"}, {"FutInd", "Fut"}, {"Fut", "Fut"},
        {"ImpInd", "Imp"},   {"Imp", "Imp"},
    };
    for (const auto& t : tenses)
        if (kitTags.contains(QLatin1String(t.kit)))
            return QString::fromLatin1(t.tense);
    return QString();
}

} // namespace

int WInternalSymboliser::cmapModifiedRomanian(const QList<int>& path, WCmlContentElementList& list,
                                              WCmlCMap* word, WCmlCMap** verdict, int*)
{
    if (!word || word->concepts().isEmpty())
        return 0;
    WCmlCC first = word->concepts().at(0);
    // A word the kit reads as a verb, noun or adjective is never the
    // interjection, preposition, determiner or pronoun spelt the same
    // ("dau", I give, showed "da", yes, the first concept of its lemma):
    // that reading goes, and one of the word's own class comes first.
    static const QStringList contentPos{"VERB", "V", "NOUN", "N", "ADJ"};
    static const QString functionClasses = QStringLiteral("1578");
    const QString code = first.conceptCode();
    if (contentPos.contains(first.pos()) && !code.isEmpty()
        && functionClasses.contains(code.at(0))) {
        if (verdict)
            *verdict = nullptr;
        return 1;
    }
    const QStringList kitTags = first.tags();
    QStringList tags;
    first.setPos(romanianPos(first.pos()));
    if (word->text().endsWith(QLatin1Char('?')))
        tags << QStringLiteral("Quest");
    if (first.pos() == QLatin1String("V")) {
        const QString tense = romanianTense(kitTags);
        if (!tense.isEmpty())
            tags << tense;
    }
    // The third person is shown as a person: the kit does not tell a
    // person from a thing ("32P", kept when a rule set it).
    static const QStringList persons{"1P", "2P", "31P", "32P"};
    if (kitTags.contains(QLatin1String("1P")))
        tags << QStringLiteral("1P");
    else if (kitTags.contains(QLatin1String("2P")))
        tags << QStringLiteral("2P");
    else if (kitTags.contains(QLatin1String("32P")))
        tags << QStringLiteral("32P");
    else if (kitTags.contains(QLatin1String("3P")) || kitTags.contains(QLatin1String("31P")))
        tags << QStringLiteral("31P");
    if (kitTags.contains(QLatin1String("Sg")))
        tags << QStringLiteral("Sg");
    else if (kitTags.contains(QLatin1String("Pl")))
        tags << QStringLiteral("Pl");

    // After a personal or clitic pronoun the person is already shown.
    WCmlCMap* previous = nullptr;
    QList<int> previousPath;
    adjacentSentenceCMap(path, list, &previous, previousPath, -1);
    if (previous) {
        static const QStringList pronouns{"eu", "tu", "el", "ea", "noi", "voi", "ei", "ele"};
        const QString text = previous->text().toLower();
        bool pronoun = pronouns.contains(text);
        for (const char* key : {"ISYM_ROM_MA", "ISYM_ROM_IMI", "ISYM_ROM_ITI", "ISYM_ROM_ISI",
                                "ISYM_ROM_VA", "ISYM_ROM_SI", "ISYM_ROM_II"}) {
            const QString w = ruleWord(QString::fromLatin1(key));
            pronoun = pronoun || (!w.isEmpty() && text == w);
        }
        if (pronoun)
            for (const QString& p : persons)
                tags.removeAll(p);
    }
    first.setTags(tags);
    word->concepts().insert(0, first);
    word->concepts().removeAt(1);
    return 0;
}

bool WInternalSymboliser::duplicateCMapRomanian(const QList<int>&, WCmlContentElementList&,
                                                WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularRomanian(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg"});
}

void WInternalSymboliser::qualifySymbolRomanian(WCmlSymbol& symbol, const WCmlCC& cc,
                                                const WSymboliserQualifierOptions&)
{
    const QStringList tags = cc.tags();
    auto has = [&tags](const char* tag) { return tags.contains(QLatin1String(tag)); };
    if (has("Quest"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\q\\question.emf"));
    if (cc.pos() != QLatin1String("V"))
        return;
    symbol.setFullleft(QString());
    symbol.setTopleft(QString());
    symbol.setTop(QString());
    if (has("Past"))
        symbol.setTop(QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf"));
    if (has("Imp"))
        symbol.setTopleft(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
    static const struct
    {
        const char* person;
        const char* number;
        const char* picture;
    } rows[] = {
        {"1P", "Sg", "qualifiers\\ppavix\\i\\i.emf"},
        {"2P", "Sg", "qualifiers\\ppavix\\y\\you.emf"},
        {"31P", "Sg", "qualifiers\\ppavix\\p\\person.emf"},
        {"32P", "Sg", "qualifiers\\ppavix\\i\\it 1.emf"},
        {"1P", "Pl", "qualifiers\\ppavix\\w\\we.emf"},
        {"2P", "Pl", "qualifiers\\ppavix\\y\\you plural.emf"},
        {"31P", "Pl", "qualifiers\\ppavix\\p\\people qual.emf"},
        {"32P", "Pl", "qualifiers\\ppavix\\i\\it plural.emf"},
    };
    for (const auto& row : rows)
        if (has(row.person) && has(row.number))
            symbol.setFullleft(QString::fromLatin1(row.picture));
}
