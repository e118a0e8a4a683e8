#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// Norwegian members of the rule families. Until the Norwegian rules themselves are
// written, each member keeps the contract of its family and changes nothing
// beyond what the language-independent steps need.

void WInternalSymboliser::dealSentenceIteratorNorwegian(SentenceIterator sentence,
                                                        const QString& text, WCml::Language)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSenseNorwegian);
}

bool WInternalSymboliser::fixTokenizedSenseNorwegian(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

bool WInternalSymboliser::fixTokenizedSenseNorwegianAdvance(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

void WInternalSymboliser::modifyTestForStarsNorwegian(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

void WInternalSymboliser::modifyCCListNorwegian(CandidateLists&, const QStringList&, int)
{
}

const QSet<QString>& WInternalSymboliser::activeTagsForNorwegian() const
{
    return m_tagsNorwegian.tags;
}

void WInternalSymboliser::qualifySymbolNorwegian(WCmlSymbol&, const WCmlCC&,
                                              const WSymboliserQualifierOptions&)
{
}

int WInternalSymboliser::cmapModifiedNorwegian(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapNorwegian(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularNorwegian(const QStringList& tags) const
{
    return hasTagWithout(tags, {"PL"}, {"SG/PL", "SG"});
}
