#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// Hungarian members of the rule families. Hungarian has no rule of its own:
// each member keeps the contract of its family and changes nothing, so a
// Hungarian text is symbolised by the pipeline's own steps alone.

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

void WInternalSymboliser::clearUnusedTagsHungarian(QStringList& tags) const
{
    QStringList kept;
    for (const QString& t : std::as_const(tags)) {
        if (activeTagsForHungarian().contains(t))
            kept.append(t);
    }
    tags = kept;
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
