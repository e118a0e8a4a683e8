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

void WInternalSymboliser::qualifySymbolItalian(WCmlSymbol&, const WCmlCC&,
                                              const WSymboliserQualifierOptions&)
{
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
