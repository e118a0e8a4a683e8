#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// Portuguese members of the rule families. Until the Portuguese rules themselves are
// written, each member keeps the contract of its family and changes nothing
// beyond what the language-independent steps need.

void WInternalSymboliser::dealSentenceIteratorPortuguese(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSensePortuguese);
}

bool WInternalSymboliser::fixTokenizedSensePortuguese(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

void WInternalSymboliser::modifyTestForStarsPortuguese(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

void WInternalSymboliser::modifyCCListPortuguese(CandidateLists&, const QStringList&, int)
{
}

const QSet<QString>& WInternalSymboliser::activeTagsForPortuguese() const
{
    // The pluperfect is spelled as the kit and the Portuguese rules spell it
    // ("Pluperf"), so that an idiom keeps it.
    return fillOnce(m_tagsPortuguese,
                    {"Sg", "Pl", "Impv", "1P", "2P", "3PN", "3P", "notenseq", "FutInd", "FutSubj",
                     "Pluperf", "Perf", "ImpInd", "ImpSubj", "Cond", "Noun", "Int", "Dim", "Aug",
                     "Comp", "PresInd", "PresSubj", "Fem", "Pron", "Art", "Prop", "SP", "Adj",
                     "Prep"});
}

void WInternalSymboliser::clearUnusedTagsPortuguese(QStringList& tags) const
{
    keepActiveTags(tags, activeTagsForPortuguese());
}

void WInternalSymboliser::qualifySymbolPortuguese(WCmlSymbol& symbol, const WCmlCC& cc,
                                                  const WSymboliserQualifierOptions&)
{
    QStringList t = cc.tags();
    const QString code = cc.conceptCode();
    if (!code.startsWith(QLatin1Char('2'))) {
        auto has = [&t](const char* tag) { return t.contains(QLatin1String(tag)); };
        if (has("Pl") && has("Noun") && !code.startsWith(QLatin1String("31")))
            symbol.setTopright(pluralQualifierPath());
        if (has("Int"))
            symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
        if (has("Dim"))
            symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\s\\small.emf"));
        if (has("Aug"))
            symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\b\\big.emf"));
        if (has("Comp"))
            symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
        return;
    }
    // A second reading joined to the tags with "|": its person and number
    // are drawn on the right.
    QStringList second;
    bool split = false;
    for (int i = 0; i < t.size();) {
        const qsizetype bar = t.at(i).indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            second << t.at(i).mid(bar + 1);
            t[i] = t.at(i).left(bar);
            split = true;
            ++i;
        } else if (split) {
            second << t.takeAt(i);
        } else {
            ++i;
        }
    }
    if (split) {
        static const struct
        {
            const char* person;
            const char* number;
            const char* picture;
        } rows[] = {
            {"1P", "Sg", "graphics_co\\pellix pavix\\m\\me 1.emf"},
            {"2P", "Sg", "graphics_co\\pellix pavix\\y\\you.emf"},
            {"3P", "Sg", "graphics_co\\pellix pavix\\p\\person.emf"},
            {"1P", "Pl", "graphics_co\\pellix pavix\\w\\we.emf"},
            {"2P", "Pl", "graphics_co\\pellix pavix\\y\\you plural.emf"},
            {"3P", "Pl", "graphics_co\\pellix pavix\\t\\they.emf"},
        };
        for (const auto& row : rows)
            if (second.contains(QLatin1String(row.person)) && second.contains(QLatin1String(row.number)))
                symbol.setFullright(QString::fromLatin1(row.picture));
    }
    auto has = [&t](const char* tag) { return t.contains(QLatin1String(tag)); };
    const bool plural = has("Pl");
    if (!has("Impv")) {
        if (has("3PN"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\i\\it plural.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\i\\it 1.emf"));
        if (has("3P"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\t\\they.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\p\\person.emf"));
        if (has("1P"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\w\\we.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\i\\i.emf"));
        if (has("2P"))
            symbol.setFullleft(plural ? QStringLiteral("qualifiers\\ppavix\\y\\you plural.emf")
                                      : QStringLiteral("qualifiers\\ppavix\\y\\you.emf"));
    }
    if (has("notenseq"))
        return;
    const QString past = QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf");
    const QString future = QStringLiteral("qualifiers\\ppavix\\f\\future.emf");
    const QList<QPair<const char*, QString>> tenses{
        {"PastPart", past}, {"FutInd", future}, {"FutSubj", future}, {"Pluperf", past},
        {"Perf", past},     {"ImpInd", past},   {"ImpSubj", past},
        {"Cond", QStringLiteral("qualifiers\\ppavix\\c\\condtional qualifier.emf")}};
    for (const auto& tense : tenses)
        if (has(tense.first))
            symbol.setTop(tense.second);
    if (has("Impv"))
        symbol.setTopright(QStringLiteral("qualifiers\\ppavix\\e\\er.emf"));
}

int WInternalSymboliser::cmapModifiedPortuguese(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapPortuguese(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularPortuguese(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg", "SP"});
}

WConceptList WInternalSymboliser::parseNounPhrasePortuguese(QList<WTokenizedWord*>&, QStringList&,
                                                         WCml::Language, bool)
{
    return WConceptList();
}
