#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// Dutch members of the rule families. Until the Dutch rules themselves are
// written, each member keeps the contract of its family and changes nothing
// beyond what the language-independent steps need.

void WInternalSymboliser::dealSentenceIteratorDutch(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSenseDutch);
}

bool WInternalSymboliser::fixTokenizedSenseDutch(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

bool WInternalSymboliser::fixTokenizedSenseDutchAdvance(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

void WInternalSymboliser::modifyTestForStarsDutch(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
    // A compound part written with a trailing hyphen loses every hyphen.
    if (text.endsWith(QLatin1Char('-')))
        text.remove(QLatin1Char('-'));
}

void WInternalSymboliser::modifyCCListDutch(CandidateLists&, const QStringList&, int)
{
}

const QSet<QString>& WInternalSymboliser::activeTagsForDutch() const
{
    return m_tagsDutch.tags;
}

void WInternalSymboliser::qualifySymbolDutch(WCmlSymbol&, const WCmlCC&,
                                              const WSymboliserQualifierOptions&)
{
}

int WInternalSymboliser::cmapModifiedDutch(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapDutch(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap*, WCmlCMap*, int)
{
    return false;
}

bool WInternalSymboliser::shouldRemoveSingularDutch(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg"});
}

WConceptList WInternalSymboliser::parseNounPhraseDutch(QList<WTokenizedWord*>&, QStringList&,
                                                         WCml::Language, bool)
{
    return WConceptList();
}
