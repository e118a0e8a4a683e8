#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// The Romanian rule set: a word's first concept code takes its part of
// speech and tags from the digits of the code (its class, tense, person and
// number), from a question mark ending the word and from a pronoun before
// it; the qualifier turns those tags into pictures. Nothing here reads the
// kit's tags.

int WInternalSymboliser::cmapModifiedRomanian(const QList<int>& path, WCmlContentElementList& list,
                                              WCmlCMap* word, WCmlCMap**, int*)
{
    if (!word || word->concepts().isEmpty())
        return 0;
    WCmlCC first = word->concepts().at(0);
    const QString code = first.conceptCode();
    QStringList tags;
    first.setPos(QStringLiteral("X"));
    if (word->text().endsWith(QLatin1Char('?')))
        tags << QStringLiteral("Quest");
    const QChar kind = code.size() > 14 ? code.at(14) : QChar();
    if (kind == QLatin1Char('9')) {
        first.setPos(QStringLiteral("N"));
    } else if (kind != QLatin1Char('0')) {
        first.setPos(QStringLiteral("V"));
        static const QStringList tenses{"Pres", "Past", "Fut", "Imp"};
        const int tense = kind.digitValue();
        if (tense >= 1 && tense <= 4)
            tags << tenses.at(tense - 1);
    }
    static const QStringList persons{"1P", "2P", "31P", "32P"};
    const int person = code.size() > 15 ? code.at(15).digitValue() : -1;
    if (person >= 1 && person <= 4)
        tags << persons.at(person - 1);
    const int number = code.size() > 16 ? code.at(16).digitValue() : -1;
    if (number == 1)
        tags << QStringLiteral("Sg");
    else if (number == 2)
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
