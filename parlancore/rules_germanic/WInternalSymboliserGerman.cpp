#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

// German members of the rule families. Until the German rules themselves are
// written, each member keeps the contract of its family and changes nothing
// beyond what the language-independent steps need.

void WInternalSymboliser::dealSentenceIteratorGerman(SentenceIterator sentence, const QString& text)
{
    fixEverySense(sentence, text, &WInternalSymboliser::fixTokenizedSenseGerman);
}

bool WInternalSymboliser::fixTokenizedSenseGerman(WTokenizedSense&, QString, QString, QString,
                                                  bool) const
{
    return false;
}

void WInternalSymboliser::modifyTestForStarsGerman(QString& text, const WTokenizedWord&) const
{
    removeKitMarks(text);
}

void WInternalSymboliser::modifyCCListGerman(CandidateLists& lists, const QStringList& pos, int index)
{
    // German has no part-of-speech filter of its concepts: a word's
    // concepts of the class its tag names come first, so that "war" (a form
    // of "sein") is the verb, not the possessive of the same lemma, and a
    // noun read as a noun is not shown as the verb of the same spelling.
    if (index < 0 || index >= pos.size())
        return;
    const QString& tag = pos.at(index);
    QChar wanted;
    if (tag == QLatin1String("NOUN"))
        wanted = QLatin1Char('3');
    else if (tag == QLatin1String("VFIN") || tag == QLatin1String("VINF") || tag == QLatin1String("VPP")
             || tag == QLatin1String("VAUX"))
        wanted = QLatin1Char('2');
    else if (tag == QLatin1String("ADJ"))
        wanted = QLatin1Char('4');
    else
        return;
    for (CandidateList& group : lists) {
        CandidateList fitting, rest;
        for (const Candidate& c : std::as_const(group))
            (c.second.conceptCode().startsWith(wanted) ? fitting : rest).append(c);
        if (!fitting.isEmpty() && !rest.isEmpty())
            group = fitting + rest;
    }
}

const QSet<QString>& WInternalSymboliser::activeTagsForGerman() const
{
    return m_tagsGerman.tags;
}

void WInternalSymboliser::clearUnusedTagsGerman(QStringList& tags) const
{
    const QSet<QString>& active = activeTagsForGerman();
    tags.removeIf([&active](const QString& tag) { return !active.contains(tag); });
}

void WInternalSymboliser::qualifySymbolGerman(WCmlSymbol&, const WCmlCC&,
                                              const WSymboliserQualifierOptions&)
{
}

int WInternalSymboliser::cmapModifiedGerman(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapGerman(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap*, WCmlCMap*, int)
{
    return false;
}
