#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// Italian members of the rule families. Until the Italian rules themselves are
// written, each member keeps the contract of its family and changes nothing
// beyond what the language-independent steps need.

void WInternalSymboliser::dealSentenceIteratorItalian(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSenseItalian);
}

bool WInternalSymboliser::fixTokenizedSenseItalian(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

void WInternalSymboliser::modifyTestForStarsItalian(QString& text, const WTokenizedWord&) const
{
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

void WInternalSymboliser::modifyCCListItalian(CandidateLists&, const QStringList&, int)
{
}

const QSet<QString>& WInternalSymboliser::activeTagsForItalian() const
{
    return fillOnce(m_tagsItalian, {"Pl", "FutInd", "Sg", "ImpInd", "ImpSubj", "Perf", "Sup", "Comp",
                                    "Noun", "Dim", "Aug", "2P", "1P", "3P", "3PN", "123P", "Impv"});
}

void WInternalSymboliser::clearUnusedTagsItalian(QStringList& tags) const
{
    keepActiveTags(tags, activeTagsForItalian());
}

void WInternalSymboliser::qualifySymbolItalian(WCmlSymbol& symbol, const WCmlCC& cc,
                                               const WSymboliserQualifierOptions& options)
{
    const QStringList t = cc.tags();
    auto has = [&t](const char* tag) { return t.contains(QLatin1String(tag)); };
    const QString imperative = QStringLiteral("qualifiers\\ppavix\\e\\er.emf");
    const QString code = cc.conceptCode();
    if (code.startsWith(QLatin1Char('2'))) {
        const QString third = QStringLiteral("qualifiers\\ppavix\\$\\3rd person s.emf");
        if (has("123P")) {
            symbol.setFullleft(third);
            if (has("Impv"))
                symbol.setTopright(imperative);
        }
        if (has("3P")) {
            symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\$\\3rd person pl.emf")
                                         : third);
            if (has("Impv"))
                symbol.setTopright(imperative);
        }
        if (has("3PN")) {
            symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\t\\they.emf")
                                         : QStringLiteral("graphics\\ppavix languages\\who.emf"));
            if (has("Impv"))
                symbol.setTopright(imperative);
        }
        if (has("1P")) {
            if (has("Impv"))
                symbol.setTopright(imperative);
            symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\w\\we.emf")
                                         : QStringLiteral("qualifiers\\ppavix\\i\\i.emf"));
        }
        if (has("2P")) {
            if (has("Impv"))
                symbol.setTopright(imperative);
            else
                symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\y\\you plural.emf")
                                             : QStringLiteral("qualifiers\\ppavix\\y\\you.emf"));
        }
        const QString past = QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf");
        if (has("FutInd"))
            symbol.setTop(QStringLiteral("qualifiers\\ppavix\\f\\future.emf"));
        if (has("ImpInd") || has("ImpSubj") || has("Perf"))
            symbol.setTop(past);
        return;
    }
    if (has("Pl") && has("Noun") && !code.startsWith(QLatin1String("31")) && options.showPlurals()) {
        const qsizetype singular = t.indexOf(QLatin1String("Sg"));
        if (singular < 0 || t.indexOf(QLatin1String("Pl")) < singular)
            symbol.setTopright(pluralQualifierPath());
    }
    if (has("Sup"))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (has("Dim"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\s\\small.emf"));
    if (has("Aug"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\b\\big.emf"));
    if (has("Comp"))
        symbol.setFullright(imperative);
}

int WInternalSymboliser::cmapModifiedItalian(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapItalian(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap* word, WCmlCMap* copy, int code)
{
    return duplicateThirdPersonPlural(word, copy, code);
}

bool WInternalSymboliser::shouldRemoveSingularItalian(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg", "SP"});
}

WConceptList WInternalSymboliser::parseNounPhraseItalian(QList<WTokenizedWord*>&, QStringList&,
                                                         WCml::Language, bool)
{
    return WConceptList();
}
