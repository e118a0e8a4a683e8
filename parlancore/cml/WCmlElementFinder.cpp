/*
 * Searches a parsed document depth first from its root and collects the indexes of matching
 * places. A match on a word is reported as the element that holds it at sentence level, and each
 * such element appears once, in the order of its first match.
 */
#include "WCmlElementFinder.h"

#include "WCmlCMap.h"
#include "WCmlParser.h"

QList<WCmlParserIndex> WCmlElementFinder::findText(const WCmlParser &parser, const QString &text, bool wholeWord,
                                                   Qt::CaseSensitivity sensitivity)
{
    QList<WCmlParserIndex> result;
    findTextRecursive(parser, parser.rootIndex(), text, wholeWord, sensitivity, result);
    return result;
}

void WCmlElementFinder::findTextRecursive(const WCmlParser &parser, const WCmlParserIndex &index,
                                          const QString &text, bool wholeWord, Qt::CaseSensitivity sensitivity,
                                          QList<WCmlParserIndex> &result)
{
    if (parser.typeOf(index) == WCmlParser::WordType) {
        const WCmlCMap *word = dynamic_cast<const WCmlCMap *>(parser.element(index));
        // A part-word search for an empty text matches any word, since contains() is true for it.
        const bool match = word
            && (wholeWord ? word->text().compare(text, sensitivity) == 0 : word->text().contains(text, sensitivity));
        if (match) {
            // Report the element of the sentence that holds the word (the
            // alternative list or link around it).
            WCmlParserIndex found = index;
            // Relies on getParent() shortening the path. An index of three numbers or fewer is
            // reported as it is.
            while (found.numericalIndex().size() > 3)
                found = found.getParent();
            // Two matching words inside one alternative list climb to the same index.
            if (!result.contains(found))
                result.append(found);
        }
    }
    for (WCmlParser::const_iterator it = parser.constBegin(index); it != parser.constEnd(index); ++it)
        findTextRecursive(parser, *it, text, wholeWord, sensitivity, result);
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlElementFinder.cpp"
