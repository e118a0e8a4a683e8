#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// Hungarian members of the rule families. Until the Hungarian rules themselves are
// written, each member keeps the contract of its family and changes nothing
// beyond what the language-independent steps need.

void WInternalSymboliser::dealSentenceIteratorHungarian(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSenseHungarian);
}

bool WInternalSymboliser::fixTokenizedSenseHungarian(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

void WInternalSymboliser::modifyTestForStarsHungarian(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

const QSet<QString>& WInternalSymboliser::activeTagsForHungarian() const
{
    return m_tagsHungarian.tags;
}

void WInternalSymboliser::qualifySymbolHungarian(WCmlSymbol&, const WCmlCC&,
                                              const WSymboliserQualifierOptions&)
{
}

int WInternalSymboliser::cmapModifiedHungarian(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapHungarian(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularHungarian(const QStringList&) const
{
    return true;
}
