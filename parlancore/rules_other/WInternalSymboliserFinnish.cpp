#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// Finnish members of the rule families. Until the Finnish rules themselves are
// written, each member keeps the contract of its family and changes nothing
// beyond what the language-independent steps need.

void WInternalSymboliser::dealSentenceIteratorFinnish(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSenseFinnish);
}

bool WInternalSymboliser::fixTokenizedSenseFinnish(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

bool WInternalSymboliser::fixTokenizedSenseFinnishAdvance(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

void WInternalSymboliser::modifyTestForStarsFinnish(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

void WInternalSymboliser::modifyCCListFinnish(CandidateLists&, const QStringList&, int)
{
}

const QSet<QString>& WInternalSymboliser::activeTagsForFinnish() const
{
    return m_tagsFinnish.tags;
}

void WInternalSymboliser::qualifySymbolFinnish(WCmlSymbol&, const WCmlCC&,
                                              const WSymboliserQualifierOptions&)
{
}

int WInternalSymboliser::cmapModifiedFinnish(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapFinnish(const QList<int>&, WCmlContentElementList&,
                                               WCmlCMap* word, WCmlCMap* copy, int code)
{
    // Code 2 offers the word once more read as third person without number.
    if (code != 2 || !word || !copy || word->concepts().isEmpty())
        return false;
    WCmlCC first = word->concepts().at(0);
    QStringList tags = first.tags();
    tags.removeAll(QStringLiteral("3"));
    tags.append(QStringLiteral("3N"));
    first.setTags(tags);
    if (copy->concepts().isEmpty())
        copy->concepts().append(first);
    else
        copy->concepts()[0] = first;
    return true;
}

bool WInternalSymboliser::shouldRemoveSingularFinnish(const QStringList& tags) const
{
    return hasTagWithout(tags, {"1PL", "2PL", "PL", "PL1", "PL2", "PL3"}, {"3", "1SG", "2SG", "SG", "SG1", "SG2", "SG3"});
}
