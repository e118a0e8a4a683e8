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

void WInternalSymboliser::qualifySymbolPortuguese(WCmlSymbol&, const WCmlCC&,
                                              const WSymboliserQualifierOptions&)
{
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
