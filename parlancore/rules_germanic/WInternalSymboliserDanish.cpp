#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// Danish members of the rule families. Until the Danish rules themselves are
// written, each member keeps the contract of its family and changes nothing
// beyond what the language-independent steps need.

void WInternalSymboliser::dealSentenceIteratorDanish(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSenseDanish);
}

bool WInternalSymboliser::fixTokenizedSenseDanish(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

void WInternalSymboliser::modifyTestForStarsDanish(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

void WInternalSymboliser::modifyCCListDanish(CandidateLists&, const QStringList&, int)
{
}

const QSet<QString>& WInternalSymboliser::activeTagsForDanish() const
{
    return m_tagsDanish.tags;
}

void WInternalSymboliser::clearUnusedTagsDanish(QStringList& tags) const
{
    const QSet<QString>& active = activeTagsForDanish();
    tags.removeIf([&active](const QString& tag) { return !active.contains(tag); });
}

void WInternalSymboliser::qualifySymbolDanish(WCmlSymbol&, const WCmlCC&,
                                              const WSymboliserQualifierOptions&)
{
}

int WInternalSymboliser::cmapModifiedDanish(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapDanish(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularDanish(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg"});
}
