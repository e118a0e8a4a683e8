#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// Swedish members of the rule families. Until the Swedish rules themselves are
// written, each member keeps the contract of its family and changes nothing
// beyond what the language-independent steps need.

void WInternalSymboliser::dealSentenceIteratorSwedish(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSenseSwedish);
}

bool WInternalSymboliser::fixTokenizedSenseSwedish(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

void WInternalSymboliser::modifyTestForStarsSwedish(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

void WInternalSymboliser::modifyCCListSwedish(CandidateLists&, const QStringList&, int)
{
}

const QSet<QString>& WInternalSymboliser::activeTagsForSwedish() const
{
    return m_tagsSwedish.tags;
}

void WInternalSymboliser::qualifySymbolSwedish(WCmlSymbol&, const WCmlCC&,
                                              const WSymboliserQualifierOptions&)
{
}

int WInternalSymboliser::cmapModifiedSwedish(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapSwedish(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularSwedish(const QStringList& tags) const
{
    return hasTagWithout(tags, {"PL"}, {"SG/PL", "SG"});
}
