#include "WDocumentCmlStore.h"
#include "WDocumentCmlStoreInternals.h"
#include "WSentenceMark.h"

#include "parlancore.h"
#include "WAbstractSubdocument.h"
#include "WCallStack.h"
#include "WClipContent.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlSentenceWords.h"
#include "WCmlSymbol.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WLogger.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WTracer.h"

#include <algorithm>
#include <memory>
#include <QCoreApplication>
#include <QDomDocument>

// WDocumentCmlStore: copying a range of words to clipboard XML and
// inserting clipboard XML at a word.

using namespace cmlstore;

namespace {
// The flat index of the element at (paragraph, sentence, element), or -1;
// `paragraphStart` is the flat index of that paragraph's first element.
int flatIndexAt(const WCml& cml, int paragraphStart, const QList<int>& at)
{
    if (at.size() < 3 || at.at(0) < 0 || at.at(0) >= cml.body().elements().size())
        return -1;
    const auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(at.at(0)));
    if (!cp || at.at(1) < 0 || at.at(1) >= cp->sentences().size())
        return -1;
    int index = paragraphStart;
    for (int s = 0; s < at.at(1); ++s)
        index += cp->sentences().at(s).elements().size();
    if (at.at(2) < 0 || at.at(2) >= cp->sentences().at(at.at(1)).elements().size())
        return -1;
    return index + at.at(2);
}

// Neighbouring segments of the same formatting become one.
void joinEqualSegments(WCmlElementFormattingInfo& record)
{
    QList<WCmlElementFormattingInfo::TextFormattingSegment> joined;
    for (const auto& segment : record.segments()) {
        if (!joined.isEmpty() && joined.last().data == segment.data)
            joined.last().text += segment.text;
        else if (!segment.text.isEmpty() || joined.isEmpty())
            joined.append(segment);
    }
    record.setSegments(joined);
}

// Whether a clip's sentence ends one: its last word ends in a sentence mark
// (closing quotes or brackets may follow it).
bool endsSentence(const WCmlCS& sentence)
{
    const WCmlContentElementList& elements = sentence.elements();
    if (elements.isEmpty())
        return true;
    const WCmlContentElement* last = elements.at(elements.size() - 1);
    if (const auto* list = dynamic_cast<const WCmlAltList*>(last)) {
        const WCmlCAlt* reading = list->preferredAlternative();
        if (!reading && !list->alternatives().isEmpty())
            reading = &list->alternatives().at(0);
        last = reading && !reading->elements().isEmpty() ? reading->elements().at(reading->elements().size() - 1)
                                                         : nullptr;
    }
    const auto* map = dynamic_cast<const WCmlCMap*>(last);
    if (!map)
        return true;
    const QString word = map->text().trimmed();
    const int i = WSentenceMark::lastBeforeClosers(word);
    return i < 0 || WSentenceMark::isMark(word.at(i));
}

WCmlCMap* plainWord(const QString& text)
{
    auto* word = new WCmlCMap;
    word->setText(text);
    return word;
}

WCmlCMap* copyOfWord(const WCmlCMap* word)
{
    return static_cast<WCmlCMap*>(cmlCopyContentElement(*word));
}

// What a word path names in a document: a map at (paragraph, sentence,
// element) or at (paragraph, sentence, element, alternative, word) inside
// an alternative list.
struct ClipWordPlace
{
    const WCmlCP* paragraph = nullptr;
    const WCmlContentElement* element = nullptr;
    const WCmlAltList* list = nullptr;
    const WCmlCAlt* alternative = nullptr;
    const WCmlCMap* word = nullptr;
    int wordInAlternative = 0;
};

bool clipWordPlace(const WCml& cml, const QList<int>& path, ClipWordPlace& out)
{
    if (path.size() != 3 && path.size() != 5)
        return false;
    for (int step : path)
        if (step < 0)
            return false;
    const WCmlBodyElementList& body = cml.body().elements();
    if (path.at(0) >= body.size())
        return false;
    out.paragraph = dynamic_cast<const WCmlCP*>(body.at(path.at(0)));
    if (!out.paragraph || path.at(1) >= out.paragraph->sentences().size())
        return false;
    const WCmlContentElementList& elements = out.paragraph->sentences().at(path.at(1)).elements();
    if (path.at(2) >= elements.size())
        return false;
    out.element = elements.at(path.at(2));
    if (path.size() == 3) {
        out.word = dynamic_cast<const WCmlCMap*>(out.element);
        return out.word != nullptr;
    }
    out.list = dynamic_cast<const WCmlAltList*>(out.element);
    if (!out.list || path.at(3) >= out.list->alternatives().size())
        return false;
    out.alternative = &out.list->alternatives().at(path.at(3));
    if (path.at(4) >= out.alternative->elements().size())
        return false;
    out.word = dynamic_cast<const WCmlCMap*>(out.alternative->elements().at(path.at(4)));
    out.wordInAlternative = path.at(4);
    return out.word != nullptr;
}

// Where the word at `word` starts in the text of its reading (its words
// joined by single spaces, as the reading's formatting record holds it).
int clipWordStart(const WCmlCAlt& alternative, int word)
{
    int at = 0;
    for (int i = 0; i < word && i < alternative.elements().size(); ++i)
        if (const auto* map = dynamic_cast<const WCmlCMap*>(alternative.elements().at(i)))
            at += int(map->text().size()) + 1;
    return at;
}

// A record covering several words (one space between each) shared out:
// each word takes as many characters as its text has, then the space is
// dropped; the last takes what remains.
QList<WCmlElementFormattingInfo> shareOut(const WCmlElementFormattingInfo& record, const QStringList& texts)
{
    QList<WCmlElementFormattingInfo> pieces;
    const int total = int(record.text().size());
    int at = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const bool last = i == texts.size() - 1;
        const int length = last ? qMax(0, total - at) : int(texts.at(i).size());
        pieces.append(record.mid(qMin(at, total), length));
        at += length + 1;
    }
    return pieces;
}

} // namespace

bool WDocumentCmlStore::copyRangeToXml(const WDocumentRange& range, QDomNode& node, QString& text) const
{
    text.clear();
    if (!range.isValid() || range.isEmpty())
        return false;
    const WDocumentRange ordered = range.normalised();
    struct End
    {
        int paragraph = -1;
        int picword = -1;
        int offset = 0;
        const WPicword* word = nullptr;
    };
    End first{ordered.start().paraIndex(), ordered.start().picwordIndex(), ordered.start().indexIntoPicword(),
              ordered.start().picword()};
    End last{ordered.end().paraIndex(), ordered.end().picwordIndex(), ordered.end().indexIntoPicword(),
             ordered.end().picword()};
    // An end at the very start of a picword closes the range after the
    // word before it, in the same paragraph or one above.
    if (last.word && last.offset == 0) {
        const QList<WParagraph*> paragraphs = ordered.end().subdocument()->listParagraphs();
        for (int p = last.paragraph, k = last.picword - 1; p >= first.paragraph; --p) {
            const WParagraph* paragraph = p < paragraphs.size() ? paragraphs.at(p) : nullptr;
            if (paragraph && p != last.paragraph)
                k = int(paragraph->listPicwords().size()) - 1;
            if (paragraph && k >= 0 && k < paragraph->listPicwords().size()) {
                last = {p, k, WCursorPosition::picwordLength(paragraph->listPicwords().at(k)),
                        paragraph->listPicwords().at(k)};
                break;
            }
        }
    }
    // A picword names its word by its index when it has one, else by its
    // place: the k-th word the paragraph shows.
    auto wordPath = [this](const End& end) -> QList<int> {
        if (end.word && end.word->cmapIndex().isValid() && end.word->cmapIndex().parser() == this)
            return end.word->cmapIndex().numericalIndex();
        const auto* cp = end.paragraph >= 0 && end.paragraph < cml().body().elements().size()
            ? dynamic_cast<const WCmlCP*>(cml().body().elements().at(end.paragraph))
            : nullptr;
        int k = end.picword;
        QList<int> path;
        for (int s = 0; cp && s < cp->sentences().size() && path.isEmpty(); ++s)
            forEachSentenceWord(cp->sentences().at(s), end.paragraph, s,
                                [&k, &path](const WCmlCMap&, std::initializer_list<int> at) {
                                    if (k-- != 0)
                                        return true;
                                    path = QList<int>(at);
                                    return false;
                                });
        return path;
    };
    return copyWordsToXml(wordPath(first), first.offset, wordPath(last), last.offset, node, text);
}

bool WDocumentCmlStore::copyRangeToXml(const WCmlParserIndex& startWord, int startOffset,
                                       const WCmlParserIndex& endWord, int endOffset, QDomNode& node,
                                       QString& text) const
{
    text.clear();
    const WCmlParser* self = this;
    if (startWord.parser() != self || endWord.parser() != self || !startWord.isValid() || !endWord.isValid())
        return false;
    return copyWordsToXml(startWord.numericalIndex(), startOffset, endWord.numericalIndex(), endOffset, node, text);
}

bool WDocumentCmlStore::copyRangeToXml(const QList<int>& startWord, int startOffset, const QList<int>& endWord,
                                       int endOffset, QDomNode& node, QString& text) const
{
    text.clear();
    return copyWordsToXml(startWord, startOffset, endWord, endOffset, node, text);
}

bool WDocumentCmlStore::copyWordsToXml(const QList<int>& startWord, int startOffset, const QList<int>& endWord,
                                       int endOffset, QDomNode& node, QString& text) const
{
    text.clear();
    if (!hasDocument())
        return false;
    ClipWordPlace start;
    ClipWordPlace end;
    if (!clipWordPlace(cml(), startWord, start) || !clipWordPlace(cml(), endWord, end))
        return false;
    startOffset = qBound(0, startOffset, int(start.word->text().size()));
    endOffset = qBound(0, endOffset, int(end.word->text().size()));
    const QList<int> s3 = startWord.mid(0, 3);
    const QList<int> e3 = endWord.mid(0, 3);
    if (e3 < s3)
        return false;
    const bool oneElement = s3 == e3;
    // Inside one alternative list both ends must lie in one reading, the
    // end not before the start.
    if (oneElement && start.list
        && (startWord.at(3) != endWord.at(3) || endWord.at(4) < startWord.at(4)))
        return false;
    if (startWord == endWord && endOffset <= startOffset)
        return false;
    QDomElement into = node.toElement();
    QDomDocument document = node.ownerDocument();
    if (into.isNull() || document.isNull())
        return false;
    int r = flatIndexAt(cml(), s3.isEmpty() ? 0 : paragraphFlatStart(s3.at(0)), s3);
    if (r < 0)
        return false;

    auto recordAt = [&](int flat, const QString& elementText) {
        return flat >= 0 && flat < m_formatting.size() ? m_formatting.at(flat) : defaultRecord(elementText);
    };
    WCml out;
    std::unique_ptr<WCmlCP> outParagraph(new WCmlCP);
    outParagraph->setLanguage(start.paragraph->language());
    WCmlCS outSentence;
    QList<WCmlElementFormattingInfo> records;
    bool lineStart = true;
    auto addText = [&](const QString& t) {
        if (!lineStart)
            text += QLatin1Char(' ');
        text += t;
        lineStart = false;
    };
    // Words cut out of an element, each with its share of the element's
    // record; a share that does not hold the word's text follows it.
    auto addWords = [&](const QList<WCmlCMap*>& words, const WCmlElementFormattingInfo& record) {
        QStringList texts;
        for (const WCmlCMap* w : words)
            texts.append(w->text());
        QList<WCmlElementFormattingInfo> pieces = shareOut(record, texts);
        for (int i = 0; i < words.size(); ++i) {
            if (pieces.at(i).text() != texts.at(i))
                followText(pieces[i], texts.at(i), m_typing);
            outSentence.elements().append(words.at(i));
            records.append(pieces.at(i));
            addText(texts.at(i));
        }
    };

    const WCmlBodyElementList& body = cml().body().elements();
    int p = s3.at(0);
    int s = s3.at(1);
    int e = s3.at(2);
    bool firstElement = true;
    while (QList<int>{p, s, e} != e3) {
        const auto* cp = static_cast<const WCmlCP*>(body.at(p));
        const WCmlContentElement* element = cp->sentences().at(s).elements().at(e);
        const QString full = elementText(element);
        if (firstElement && (startOffset > 0 || (start.list && start.wordInAlternative > 0))) {
            // The first element in part: the start word from its offset
            // and, inside a reading, the words after it.
            QList<WCmlCMap*> words;
            words.append(startOffset > 0 ? plainWord(start.word->text().mid(startOffset)) : copyOfWord(start.word));
            if (start.list)
                for (int w = start.wordInAlternative + 1; w < start.alternative->elements().size(); ++w)
                    if (const auto* map = dynamic_cast<const WCmlCMap*>(start.alternative->elements().at(w)))
                        words.append(copyOfWord(map));
            int keep = int(words.size()) - 1;
            for (const WCmlCMap* w : std::as_const(words))
                keep += int(w->text().size());
            const WCmlElementFormattingInfo whole = recordAt(r, full);
            const int total = int(whole.text().size());
            addWords(words, whole.mid(qMax(0, total - keep), keep));
        } else {
            outSentence.elements().append(cmlCopyContentElement(*element));
            WCmlElementFormattingInfo record = recordAt(r, full);
            if (record.text() != full)
                followText(record, full, m_typing);
            records.append(record);
            addText(full);
        }
        firstElement = false;
        ++r;
        ++e;
        // On to the next element: sentence and paragraph ends close their
        // output counterparts.
        for (;;) {
            const auto* here = dynamic_cast<const WCmlCP*>(body.at(p));
            if (here && s < here->sentences().size() && e < here->sentences().at(s).elements().size())
                break;
            if (here && s < here->sentences().size()) {
                outParagraph->sentences().append(outSentence);
                outSentence = WCmlCS();
                ++s;
                e = 0;
                continue;
            }
            if (here) {
                out.body().elements().append(outParagraph.release());
                text += QStringLiteral("\r\n");
                lineStart = true;
            }
            ++p;
            s = 0;
            e = 0;
            if (p >= body.size())
                return false;
            outParagraph.reset(new WCmlCP);
            if (const auto* next = dynamic_cast<const WCmlCP*>(body.at(p)))
                outParagraph->setLanguage(next->language());
        }
    }

    // The last element: the words of the end's reading up to it, then the
    // end word cut after its offset (and before the start offset when the
    // range lies in one word).
    const QString full = elementText(end.element);
    const WCmlElementFormattingInfo lastRecord = recordAt(r, full);
    QList<WCmlCMap*> words;
    int coverFrom = 0;
    const bool sameReading = oneElement && start.list;
    const int firstWord = sameReading ? start.wordInAlternative : 0;
    if (end.list) {
        for (int w = firstWord; w < end.wordInAlternative; ++w) {
            const auto* map = dynamic_cast<const WCmlCMap*>(end.alternative->elements().at(w));
            if (!map)
                continue;
            const bool cut = sameReading && w == start.wordInAlternative && startOffset > 0;
            words.append(cut ? plainWord(map->text().mid(startOffset)) : copyOfWord(map));
        }
    }
    const QString endText = end.word->text();
    const int from = startWord == endWord ? startOffset : 0;
    const bool cut = from > 0 || endOffset < endText.size();
    words.append(cut ? plainWord(endText.mid(from, endOffset - from)) : copyOfWord(end.word));
    // The characters of the element these words cover.
    if (end.list)
        coverFrom = clipWordStart(*end.alternative, firstWord) + (sameReading ? startOffset : 0);
    else
        coverFrom = from;
    const int coverTo = (end.list ? clipWordStart(*end.alternative, end.wordInAlternative) : 0) + endOffset;
    addWords(words, lastRecord.mid(coverFrom, qMax(0, coverTo - coverFrom)));
    outParagraph->sentences().append(outSentence);
    out.body().elements().append(outParagraph.release());

    QDomElement cmlElement = document.createElement(QStringLiteral("cml"));
    if (!out.toXml(cmlElement))
        return false;
    into.appendChild(cmlElement);
    QDomElement formatting = document.createElement(QStringLiteral("formatting"));
    formatting.setAttribute(QStringLiteral("generator"), QCoreApplication::applicationName());
    formatting.setAttribute(QStringLiteral("build"), parlancore::buildId());
    for (const WCmlElementFormattingInfo& record : std::as_const(records)) {
        QDomElement e = document.createElement(QStringLiteral("element"));
        record.toXml(e);
        formatting.appendChild(e);
    }
    into.appendChild(formatting);
    return true;
}

bool WDocumentCmlStore::insertClipboardXml(const QDomElement& clip, const WCmlParserIndex& at, int offset,
                                           bool keepFormatting, WCmlParserIndex* lastInserted, int* lastLength)
{
    const std::shared_ptr<const WClipContent> content = clip.isNull() ? nullptr : WClipContent::fromElement(clip);
    return content && insertClip(*content, at, offset, keepFormatting, lastInserted, lastLength);
}

bool WDocumentCmlStore::insertClip(const WClipContent& clip, const WCmlParserIndex& at, int offset,
                                   bool keepFormatting, WCmlParserIndex* lastInserted, int* lastLength)
{
    const WCmlParser* self = this;
    if (at.parser() != self || !at.isValid())
        return false;
    QList<int> last;
    if (!insertClipAtWord(clip, at.numericalIndex(), offset, keepFormatting, &last, lastLength))
        return false;
    if (lastInserted) {
        WCmlParserIndex index = rootIndex();
        for (int step : std::as_const(last))
            index = index.getChild(step);
        *lastInserted = index;
    }
    return true;
}

bool WDocumentCmlStore::insertClipboardXml(const QDomElement& clip, const QList<int>& at, int offset,
                                           bool keepFormatting, QList<int>* lastInserted, int* lastLength)
{
    const std::shared_ptr<const WClipContent> content = clip.isNull() ? nullptr : WClipContent::fromElement(clip);
    return content && insertClipAtWord(*content, at, offset, keepFormatting, lastInserted, lastLength);
}

bool WDocumentCmlStore::insertClipAtWord(const WClipContent& clip, const QList<int>& at, int offset,
                                         bool keepFormatting, QList<int>* lastInserted, int* lastLength)
{
    if (!hasDocument() || m_unstable)
        return false;
    ClipWordPlace target;
    if (!clipWordPlace(cml(), at, target))
        return false;
    // Where the target's paragraph starts in the flat list, counted once per
    // change rather than by listing every element of the document.
    const int paragraphStart = at.isEmpty() ? 0 : paragraphFlatStart(at.at(0));
    const int c = flatIndexAt(cml(), paragraphStart, at.mid(0, 3));
    if (c < 0)
        return false;

    // The clip's document, a copy this paste takes apart, and its records
    // (copied as they are shared). The copy is as bare as a clip read
    // afresh: no comparison looked at it.
    WCml pasted;
    {
        const WCmlNode::CopyWithoutHashes bare;
        pasted = clip.cml();
    }
    if (pasted.body().elements().isEmpty())
        return false;
    QList<WCmlElementFormattingInfo> records = clip.records();
    const QList<bool>& readable = clip.readable();
    const QList<const WCmlContentElement*> clipElements = flatElements(&pasted, nullptr);
    int rebuilt = 0;
    if (records.size() != clipElements.size()) {
        rebuilt = int(clipElements.size());
        records.clear();
        for (const WCmlContentElement* e : clipElements)
            records.append(defaultRecord(elementText(e)));
    } else {
        for (int i = 0; i < records.size(); ++i) {
            const QString t = elementText(clipElements.at(i));
            if (!readable.at(i) || records.at(i).segments().isEmpty() || records.at(i).text() != t) {
                records[i] = defaultRecord(t);
                ++rebuilt;
            }
        }
    }
    // (A clip with no records at all, plain text's, asks for them.)
    if (rebuilt && !clip.records().isEmpty())
        W_TRACER(WLogger::GUI)(WLogger::Warning,
                               "Pasted formatting did not match its text: %d of %d elements get default formatting",
                               rebuilt, int(clipElements.size()));

    // The target word's own record: the element's, or its share of the
    // reading's record when it lies in an alternative list.
    const QString targetText = target.word->text();
    offset = qBound(0, offset, int(targetText.size()));
    const WCmlElementFormattingInfo elementRecord =
        c < m_formatting.size() ? m_formatting.at(c) : defaultRecord(elementText(target.element));
    WCmlElementFormattingInfo targetRecord =
        target.list ? elementRecord.mid(clipWordStart(*target.alternative, target.wordInAlternative),
                                        int(targetText.size()))
                    : elementRecord;
    if (targetRecord.text() != targetText)
        followText(targetRecord, targetText, m_typing);

    WCmlBodyElementList& clipBody = pasted.body().elements();
    auto* firstParagraph = static_cast<WCmlCP*>(clipBody.at(0));
    auto* lastParagraph = static_cast<WCmlCP*>(clipBody.at(clipBody.size() - 1));
    // An alternative list at an end of the clip becomes the words of its
    // reading, each with its share of the list's record, so the target's
    // head and tail join a word and no pasted word is lost.
    auto endWord = [&](WCmlContentElementList& elements, int index, int recordIndex, bool front) -> WCmlCMap* {
        WCmlContentElement* element = elements.at(index);
        if (auto* map = dynamic_cast<WCmlCMap*>(element))
            return map;
        QList<WCmlCMap*> words;
        if (const auto* list = dynamic_cast<const WCmlAltList*>(element)) {
            const WCmlCAlt* reading = list->preferredAlternative();
            if (!reading && !list->alternatives().isEmpty())
                reading = &list->alternatives().at(0);
            if (reading)
                for (const WCmlContentElement* w : reading->elements())
                    if (const auto* map = dynamic_cast<const WCmlCMap*>(w))
                        words.append(copyOfWord(map));
        }
        if (words.isEmpty())
            words.append(plainWord(elementText(element)));
        QStringList texts;
        for (const WCmlCMap* w : std::as_const(words))
            texts.append(w->text());
        QList<WCmlElementFormattingInfo> pieces = shareOut(records.at(recordIndex), texts);
        delete elements.takeAt(index);
        records.removeAt(recordIndex);
        for (int i = 0; i < words.size(); ++i) {
            if (pieces.at(i).text() != texts.at(i))
                followText(pieces[i], texts.at(i), m_typing);
            elements.insert(index + i, words.at(i));
            records.insert(recordIndex + i, pieces.at(i));
        }
        return front ? words.first() : words.last();
    };
    const QString head = targetText.left(offset);
    const QString tail = targetText.mid(offset);
    if (!head.isEmpty()) {
        WCmlContentElementList& elements = firstParagraph->sentences()[0].elements();
        WCmlCMap* word = endWord(elements, 0, 0, true);
        word->setConcepts(WCmlChildObjectList<WCmlCC>());
        word->setText(head + word->text());
        WCmlElementFormattingInfo& first = records.first();
        QList<WCmlElementFormattingInfo::TextFormattingSegment> segments = targetRecord.mid(0, offset).segments();
        segments += first.segments();
        first.setSegments(segments);
        joinEqualSegments(first);
        if (first.text() != word->text())
            followText(first, word->text(), m_typing);
    }
    if (lastLength)
        *lastLength = int(records.last().text().size());
    if (!tail.isEmpty()) {
        WCmlCS& lastSentence = lastParagraph->sentences()[lastParagraph->sentences().size() - 1];
        WCmlCMap* word = endWord(lastSentence.elements(), lastSentence.elements().size() - 1,
                                 int(records.size()) - 1, false);
        word->setConcepts(WCmlChildObjectList<WCmlCC>());
        word->setText(word->text() + tail);
        WCmlElementFormattingInfo& lastRecord = records.last();
        QList<WCmlElementFormattingInfo::TextFormattingSegment> segments = lastRecord.segments();
        segments += targetRecord.mid(offset, int(tail.size())).segments();
        lastRecord.setSegments(segments);
        joinEqualSegments(lastRecord);
        if (lastRecord.text() != word->text())
            followText(lastRecord, word->text(), m_typing);
    }
    if (!keepFormatting)
        for (WCmlElementFormattingInfo& record : records) {
            WCmlElementFormattingInfo plain = defaultRecord(record.text());
            plain.setAlternativeHashes(record.alternativeHashes());
            plain.setOverridden(record.isOverridden());
            record = plain;
        }

    // The target's alternative list (if any) becomes the words of the
    // target's reading, each keeping its share of the list's record.
    const int firstTouched = at.at(0);
    QList<WCmlElementFormattingInfo> before;
    QList<WCmlElementFormattingInfo> after;
    if (target.list) {
        const WCmlContentElementList& reading = target.alternative->elements();
        for (int w = 0; w < reading.size(); ++w) {
            if (w == target.wordInAlternative)
                continue;
            const QString t = elementText(reading.at(w));
            WCmlElementFormattingInfo share = elementRecord.mid(clipWordStart(*target.alternative, w), int(t.size()));
            if (share.text() != t)
                followText(share, t, m_typing);
            (w < target.wordInAlternative ? before : after).append(share);
        }
    }
    // The target's list at `k` of `elements` gives way to copies of the
    // words of the target's reading; the list is given back, taken out.
    const auto spreadReading = [&target](WCmlContentElementList& elements, int k) {
        const WCmlContentElementList& reading = target.alternative->elements();
        for (int w = 0; w < reading.size(); ++w)
            elements.insert(k + 1 + w, cmlCopyContentElement(*reading.at(w)));
        return elements.takeAt(k);
    };
    int clipSentences = 0;
    for (int i = 0; i < clipBody.size(); ++i)
        clipSentences += static_cast<WCmlCP*>(clipBody.at(i))->sentences().size();

    // The layer is set as it comes out: the records are not handed on by
    // node as for other replaced paragraphs. They take the target
    // element's place in the layer itself, which shifts once; a copy of the
    // layer would cost every word of the document on every paste.
    QList<WCmlElementFormattingInfo> spliced;
    spliced.reserve(before.size() + records.size() + after.size());
    for (const auto& group : {before, records, after})
        spliced.append(group);
    const bool hadTarget = c < m_formatting.size();
    const WCmlElementFormattingInfo replacedRecord = hadTarget ? m_formatting.at(c) : WCmlElementFormattingInfo();
    const qsizetype layerBefore = m_formatting.size();
    const qsizetype added = spliced.size() - (hadTarget ? 1 : 0);
    const qsizetype put = qMin(qsizetype(c), layerBefore);
    const qsizetype over = hadTarget ? 1 : 0;
    const auto spliceOut = [&] {
        // Back as it was: the pasted records go, the target's comes back.
        if (m_formatting.size() != layerBefore + added)
            return;
        closeLayer(m_formatting, put + over, spliced.size() - over);
        if (hadTarget)
            m_formatting[put] = replacedRecord;
    };
    const auto spliceIn = [&] {
        // The target's record is written over; room for the rest is made
        // with one shift, of the records on the shorter side of the place.
        openLayer(m_formatting, put + over, spliced.size() - over);
        for (qsizetype i = 0; i < spliced.size(); ++i)
            m_formatting[put + i] = spliced.at(i);
    };

    if (clipBody.size() == 1) {
        // One paragraph's words go into the paragraph where it is: its other
        // words stay the nodes they are, the clip's own nodes are moved in,
        // not copied, and the views make only the words that came.
        const int wasCount = countElements(cml(), firstTouched, firstTouched + 1);
        const bool startsKnown = paragraphFlatStart(firstTouched) == paragraphStart
            && m_flatStarts.size() == cml().body().elements().size() + 1 && m_flatStartsChange == changeCount();
        int s = at.at(1);
        int k = at.at(2);
        bool fits = true;
        spliceIn();
        bool edited = false;
        try {
            edited = editParagraph(firstTouched, s, [&](WCmlCP& cp) {
                // The clip's nodes come in as new nodes of the document,
                // whatever identifiers the clip gave them.
                firstParagraph->regenIds(true);
                const int sentencesBefore = cp.sentences().size();
                QList<WCmlNode*> taken;
                WCmlContentElementList& elements = cp.sentences()[s].elements();
                if (target.list) {
                    taken.append(spreadReading(elements, k));
                    k += target.wordInAlternative;
                }
                // Pasted sentences after the first split the target's: the
                // rest of it follows them, as a sentence of its own after a
                // clip that ends one, else as the end of the clip's last
                // sentence (as the text reads, and as its symbols will
                // come: an answer then changes a few sentences, not the
                // paragraph's number of them).
                std::unique_ptr<WCmlCS> rest;
                if (clipSentences > 1 && elements.size() > k + 1) {
                    rest = std::make_unique<WCmlCS>();
                    while (elements.size() > k + 1)
                        rest->elements().append(elements.takeAt(k + 1));
                    if (endsSentence(lastParagraph->sentences().at(lastParagraph->sentences().size() - 1)))
                        cp.sentences().insertPointer(s + 1, rest.release());
                }
                taken.append(elements.takeAt(k));
                WCmlContentElementList& from = firstParagraph->sentences()[0].elements();
                while (!from.isEmpty())
                    elements.insert(k++, from.takeAt(0));
                while (firstParagraph->sentences().size() > 1) {
                    WCmlCS* moved = firstParagraph->sentences().takePointerAt(1);
                    k = moved->elements().size();
                    cp.sentences().insertPointer(++s, moved);
                }
                if (rest) {
                    WCmlContentElementList& into = cp.sentences()[s].elements();
                    while (!rest->elements().isEmpty())
                        into.append(rest->elements().takeAt(0));
                }
                // Every element has its record, and the paragraphs after
                // this one start as many elements later as it grew. Only
                // the sentences the clip went into have new records: their
                // elements take the alternatives those records chose (the
                // others' records and nodes are as they were).
                const int changedFrom = at.at(1);
                const int changedEnd = changedFrom + cp.sentences().size() - sentencesBefore + 1;
                QList<const WCmlContentElement*> changed;
                int changedStart = paragraphStart;
                int now = 0;
                for (int t = 0; t < cp.sentences().size(); ++t) {
                    const WCmlContentElementList& in = cp.sentences().at(t).elements();
                    if (t < changedFrom)
                        changedStart += in.size();
                    else if (t < changedEnd)
                        for (const WCmlContentElement* e : in)
                            changed.append(e);
                    now += in.size();
                }
                fits = now == wasCount + added;
                if (fits && startsKnown) {
                    for (qsizetype i = firstTouched + 1; i < m_flatStarts.size(); ++i)
                        m_flatStarts[i] += int(added);
                    m_flatStartsChange = changeCount() + 1;
                } else {
                    m_flatStarts.clear();
                }
                if (fits)
                    applyPreferredAlternatives(changed, changedStart);
                return taken;
            });
        } catch (...) {
            spliceOut();
            throw;
        }
        if (!edited) {
            spliceOut();
            return false;
        }
        if (!fits) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Pasted formatting did not fit the document; default formatting used");
            m_formatting.clear();
            for (const WCmlContentElement* e : flatElements(&cml(), nullptr))
                m_formatting.append(defaultRecord(elementText(e)));
            readPreferredAlternatives();
        }
        if (lastInserted)
            *lastInserted = {firstTouched, s, k - 1};
        symboliseChanges(rootIndex().getChild(firstTouched));
        return true;
    }

    // Several paragraphs: a working copy of the paragraph pasted into is
    // taken apart, and the paragraphs the paste makes of it replace it
    // (the rest of the document stays as it is).
    WCml working;
    working.body().elements().append(cmlCopyBodyElement(*cml().body().elements().at(firstTouched)));
    int p = 0;
    int s = at.at(1);
    int k = at.at(2);
    auto paragraphAt = [&](int i) { return static_cast<WCmlCP*>(working.body().elements().at(i)); };
    if (target.list) {
        WCmlContentElementList& elements = paragraphAt(p)->sentences()[s].elements();
        delete spreadReading(elements, k);
        k += target.wordInAlternative;
    }

    // Splice the clip in at (p, s, k).
    const bool severalParagraphs = clipBody.size() > 1;
    if (clipSentences > 1) {
        WCmlCS& sentence = paragraphAt(p)->sentences()[s];
        if (sentence.elements().size() > k + 1) {
            WCmlCS rest;
            while (sentence.elements().size() > k + 1)
                rest.elements().append(sentence.elements().takeAt(k + 1));
            paragraphAt(p)->sentences().insert(s + 1, rest);
        }
    }
    if (severalParagraphs) {
        WCmlCP* cp = paragraphAt(p);
        auto* rest = new WCmlCP;
        rest->setLanguage(cp->language());
        while (cp->sentences().size() > s + 1)
            rest->sentences().append(cp->sentences().takeAt(s + 1));
        if (rest->sentences().isEmpty())
            rest->sentences().append(WCmlCS());
        working.body().elements().insert(p + 1, rest);
    }
    {
        WCmlContentElementList& elements = paragraphAt(p)->sentences()[s].elements();
        delete elements.takeAt(k);
        WCmlContentElementList& from = firstParagraph->sentences()[0].elements();
        while (!from.isEmpty())
            elements.insert(k++, from.takeAt(0));
    }
    for (int i = 1; i < firstParagraph->sentences().size(); ++i) {
        paragraphAt(p)->sentences().insert(++s, firstParagraph->sentences().at(i));
        k = firstParagraph->sentences().at(i).elements().size();
    }
    for (int i = 1; i + 1 < clipBody.size(); ++i) {
        auto* middle = static_cast<WCmlCP*>(clipBody.at(i));
        working.body().elements().insert(++p, new WCmlCP(*middle));
        s = middle->sentences().size() - 1;
        k = middle->sentences().at(s).elements().size();
    }
    if (severalParagraphs) {
        ++p;
        WCmlCP* rest = paragraphAt(p);
        const int n = lastParagraph->sentences().size();
        for (int i = 0; i + 1 < n; ++i)
            rest->sentences().insert(i, lastParagraph->sentences().at(i));
        s = n - 1;
        WCmlContentElementList& into = rest->sentences()[s].elements();
        WCmlContentElementList& from = lastParagraph->sentences()[n - 1].elements();
        k = 0;
        while (!from.isEmpty())
            into.insert(k++, from.takeAt(0));
    }

    const QList<const WCmlContentElement*> pastedElements = flatElements(&working, nullptr);
    QList<WCmlBodyElement*> fresh;
    while (!working.body().elements().isEmpty())
        fresh.append(working.body().elements().takeAt(0));
    setLoadingFlag(true);
    spliceIn();
    bool replaced = false;
    try {
        replaced = replaceParagraphs(firstTouched, 1, fresh);
    } catch (...) {
        spliceOut();
        setLoadingFlag(false);
        throw;
    }
    if (!replaced) {
        spliceOut();
        setLoadingFlag(false);
        return false;
    }
    // Every element has its record: counted by paragraph, not listed.
    if (paragraphFlatStart(int(cml().body().elements().size())) != m_formatting.size()) {
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Pasted formatting did not fit the document; default formatting used");
        m_formatting.clear();
        for (const WCmlContentElement* e : flatElements(&cml(), nullptr))
            m_formatting.append(defaultRecord(elementText(e)));
        readPreferredAlternatives();
    } else {
        applyPreferredAlternatives(pastedElements, paragraphStart);
    }
    setLoadingFlag(false);
    if (lastInserted)
        *lastInserted = {firstTouched + p, s, k - 1};
    for (int i = 0; i < clipBody.size(); ++i)
        symboliseChanges(rootIndex().getChild(firstTouched + i));
    return true;
}
