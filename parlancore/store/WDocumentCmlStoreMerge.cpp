#include "WDocumentCmlStore.h"
#include "WDocumentCmlStoreInternals.h"

#include "parlancore.h"
#include "WAbstractSubdocument.h"
#include "WAbstractSymbolisationClient.h"
#include "WCallStack.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WHashCollection.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WUnstableDocumentException.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>
#include <QSet>

// WDocumentCmlStore: merging a symbolisation answer or an edit into the
// stored CML, so that only what changed is marked and made again.

using namespace cmlstore;

namespace {
// The record an element a change makes gets: those of the same text share
// one (and so one list of segments), as a document made from text has a
// record for every word, nearly all alike.
template <class Make>
WCmlElementFormattingInfo sharedRecord(QHash<QString, WCmlElementFormattingInfo>& made, const QString& text, Make make)
{
    auto it = made.constFind(text);
    if (it == made.constEnd())
        it = made.insert(text, make());
    return *it;
}

} // namespace

namespace cmlstore {

namespace {
// The records are relocatable (their type says so, and the vector moves
// them by their bytes when it grows): the run before the place moves as one
// block of bytes too, not record by record (half of a 100-page document's
// records, moved one at a time, took most of a millisecond of a Return).
void relocateRecords(WCmlElementFormattingInfo* to, WCmlElementFormattingInfo* from, qsizetype n)
{
    static_assert(QTypeInfo<WCmlElementFormattingInfo>::isRelocatable);
    std::memmove(static_cast<void*>(to), static_cast<const void*>(from), size_t(n) * sizeof(*from));
}

// The layer holds a record for every element of the document: room for
// `n` records at `at`, or `n` records taken out there, moves the records
// before that place where they are fewer than those after it (a change
// near the start of a long document moved every record after it), the
// list growing or shrinking at its front.
bool movesFront(qsizetype at, qsizetype size)
{
    return at * 2 < size;
}
} // namespace

void openLayer(QVector<WCmlElementFormattingInfo>& layer, qsizetype at, qsizetype n)
{
    if (n <= 0)
        return;
    if (!movesFront(at, layer.size())) {
        layer.insert(at, n, WCmlElementFormattingInfo());
        return;
    }
    layer.insert(0, n, WCmlElementFormattingInfo());
    // The n empty records made in front change places with the `at`
    // records after them.
    WCmlElementFormattingInfo* records = layer.data();
    std::vector<std::byte> empty(size_t(n) * sizeof(WCmlElementFormattingInfo));
    std::memcpy(static_cast<void*>(empty.data()), static_cast<const void*>(records), empty.size());
    relocateRecords(records, records + n, at);
    std::memcpy(static_cast<void*>(records + at), static_cast<const void*>(empty.data()), empty.size());
}

void closeLayer(QVector<WCmlElementFormattingInfo>& layer, qsizetype at, qsizetype n)
{
    if (n <= 0)
        return;
    if (!movesFront(at, layer.size() - n)) {
        layer.remove(at, n);
        return;
    }
    // The n records that go change places with the `at` records before
    // them, and leave from the front.
    WCmlElementFormattingInfo* records = layer.data();
    std::vector<std::byte> gone(size_t(n) * sizeof(WCmlElementFormattingInfo));
    std::memcpy(static_cast<void*>(gone.data()), static_cast<const void*>(records + at), gone.size());
    relocateRecords(records + n, records, at);
    std::memcpy(static_cast<void*>(records), static_cast<const void*>(gone.data()), gone.size());
    layer.remove(0, n);
}

void reserveLayer(QVector<WCmlElementFormattingInfo>& layer, qsizetype wanted)
{
    const qsizetype front = wanted / 16 + 256;
    const qsizetype back = wanted / 8 + 64;
    QVector<WCmlElementFormattingInfo> grown;
    grown.reserve(front + layer.size() + wanted + back);
    // Records taken from the front of a vector leave their room before its
    // first: room is made so, with one record left over while the others
    // go (a vector emptied whole keeps its start).
    grown.resize(front + 1);
    grown.remove(0, front);
    grown.removeLast();
    for (WCmlElementFormattingInfo& record : layer)
        grown.append(std::move(record));
    layer.swap(grown);
}

} // namespace cmlstore

namespace {
// The words of a paragraph in reading order, each as the place of its
// top-level element (sentence, element) and its text; the words of an
// alternative list are those of its chosen reading.
struct AnswerWord
{
    int sentence;
    int element;
    QString text;
};

QList<AnswerWord> paragraphWords(const WCmlCP& cp)
{
    QList<AnswerWord> out;
    for (int s = 0; s < cp.sentences().size(); ++s) {
        const WCmlContentElementList& elements = cp.sentences().at(s).elements();
        for (int e = 0; e < elements.size(); ++e) {
            if (const auto* w = dynamic_cast<const WCmlCMap*>(elements.at(e))) {
                out.append({s, e, w->text()});
            } else if (const auto* list = dynamic_cast<const WCmlAltList*>(elements.at(e))) {
                const int a = qMax(0, list->preferredAlternativeIndex());
                if (a < list->alternatives().size())
                    for (const WCmlContentElement* c : list->alternatives().at(a).elements())
                        if (const auto* w = dynamic_cast<const WCmlCMap*>(c))
                            out.append({s, e, w->text()});
            }
        }
    }
    return out;
}

// The symboliser reads a text as its words and leaves out the empty words
// the editor keeps where the user typed a space with nothing after it yet
// (the word being typed next, or a second space). The answer gets them back
// where the paragraph had them, so that what the user typed stays as typed.
void keepEmptyWords(WCmlCP& answer, const WCmlCP& current)
{
    const QList<AnswerWord> had = paragraphWords(current);
    const QList<AnswerWord> got = paragraphWords(answer);
    // A paragraph with no word yet holds only the empty placeholder of an
    // empty paragraph: an answer with words replaces it rather than keeps it.
    const auto noWord = [](const QList<AnswerWord>& words) {
        return std::all_of(words.cbegin(), words.cend(), [](const AnswerWord& w) { return w.text.isEmpty(); });
    };
    if (noWord(had) && !noWord(got))
        return;
    // Words are paired by where they stand among the text's letters, not by
    // their count: the symboliser may read one word of the paragraph as
    // several (a retexted word holds spaces of its own), and counting words
    // would then put the empty words back too early.
    const auto letterOffsets = [](const QList<AnswerWord>& words) {
        QList<int> at;
        int letters = 0;
        for (const AnswerWord& w : words) {
            at.append(letters);
            for (const QChar c : w.text)
                letters += c.isSpace() ? 0 : 1;
        }
        return at;
    };
    const QList<int> hadAt = letterOffsets(had);
    const QList<int> gotAt = letterOffsets(got);
    QList<QPair<int, int>> insertions; // (sentence, element) to insert before; element -1: at the end
    int j = 0;
    for (int h = 0; h < had.size(); ++h) {
        if (!had.at(h).text.isEmpty())
            continue;
        while (j < got.size() && gotAt.at(j) < hadAt.at(h))
            ++j;
        if (j < got.size() && got.at(j).text.isEmpty()) {
            ++j;
            continue;
        }
        if (j < got.size())
            insertions.append(qMakePair(got.at(j).sentence, got.at(j).element));
        else
            insertions.append(qMakePair(-1, -1));
    }
    if (insertions.isEmpty())
        return;
    if (answer.sentences().isEmpty())
        answer.sentences().append(WCmlCS());
    // From the back, so the places found stay right.
    for (int i = int(insertions.size()) - 1; i >= 0; --i) {
        const QPair<int, int> at = insertions.at(i);
        auto* empty = new WCmlCMap;
        empty->setText(QString());
        if (at.first < 0) {
            answer.sentences()[answer.sentences().size() - 1].elements().append(empty);
        } else {
            answer.sentences()[at.first].elements().insert(at.second, empty);
        }
    }
    answer.clearNodeHash();
}

// Where each content element of a paragraph stands in the paragraph's text
// (the shown words joined by single spaces, element after element).
struct ElementSpan
{
    int sentence;
    int element;
    int start;
    int end;
};

QString shownElementText(const WCmlContentElement* element)
{
    if (const auto* w = dynamic_cast<const WCmlCMap*>(element))
        return w->text();
    QStringList words;
    if (const auto* list = dynamic_cast<const WCmlAltList*>(element)) {
        const int a = qMax(0, list->preferredAlternativeIndex());
        if (a < list->alternatives().size())
            for (const WCmlContentElement* c : list->alternatives().at(a).elements())
                if (const auto* w = dynamic_cast<const WCmlCMap*>(c))
                    words.append(w->text());
    }
    return words.join(QLatin1Char(' '));
}

QList<ElementSpan> elementSpans(const WCmlCP& cp)
{
    QList<ElementSpan> out;
    int at = 0;
    for (int s = 0; s < cp.sentences().size(); ++s) {
        const WCmlContentElementList& elements = cp.sentences().at(s).elements();
        for (int e = 0; e < elements.size(); ++e) {
            const int length = int(shownElementText(elements.at(e)).size());
            out.append({s, e, at, at + length});
            at += length + 1;
        }
    }
    return out;
}

bool holdsProtectedReading(const WCmlContentElement* element)
{
    const auto* list = dynamic_cast<const WCmlAltList*>(element);
    if (!list)
        return false;
    for (int i = 0; i < list->alternatives().size(); ++i)
        if (list->alternatives().at(i).isProtected())
            return true;
    return false;
}

// A reading the user gave a word (a retext) is his choice, not the
// symboliser's: where the paragraph has an alternative list holding such a
// reading, the elements of the answer that cover the same stretch of text
// give way to the list as it is, which the merge then leaves untouched.
void keepProtectedReadings(WCmlCP& answer, const WCmlCP& current)
{
    const QList<ElementSpan> had = elementSpans(current);
    bool any = false;
    for (const ElementSpan& h : had)
        any = any || holdsProtectedReading(current.sentences().at(h.sentence).elements().at(h.element));
    if (!any)
        return;
    const QList<ElementSpan> got = elementSpans(answer);
    struct Swap
    {
        int sentence;
        int first;
        int last;
        const WCmlAltList* list;
    };
    QList<Swap> swaps;
    for (const ElementSpan& h : had) {
        const WCmlContentElement* element = current.sentences().at(h.sentence).elements().at(h.element);
        if (!holdsProtectedReading(element))
            continue;
        int first = -1;
        int last = -1;
        for (int i = 0; i < got.size(); ++i) {
            if (got.at(i).start == h.start && first < 0)
                first = i;
            if (got.at(i).end == h.end && first >= 0 && last < 0)
                last = i;
        }
        if (first < 0 || last < first || got.at(first).sentence != got.at(last).sentence)
            continue;
        QStringList words;
        for (int i = first; i <= last; ++i)
            words.append(shownElementText(answer.sentences().at(got.at(i).sentence).elements().at(got.at(i).element)));
        if (words.join(QLatin1Char(' ')) != shownElementText(element))
            continue;
        swaps.append({got.at(first).sentence, got.at(first).element, got.at(last).element,
                      static_cast<const WCmlAltList*>(element)});
    }
    // From the back, so the places found stay right.
    for (int i = int(swaps.size()) - 1; i >= 0; --i) {
        const Swap& swap = swaps.at(i);
        WCmlContentElementList& elements = answer.sentences()[swap.sentence].elements();
        for (int e = swap.last; e >= swap.first; --e)
            delete elements.takeAt(e);
        elements.insert(swap.first, new WCmlAltList(*swap.list));
    }
    if (!swaps.isEmpty())
        answer.clearNodeHash();
}

// Whether the comparison of an answer would take two subtrees as one and
// the same, changing nothing of them: every node's hashed data alike (a
// choice of reading aside, as an answer is compared) and the same children.
// Neither tree keeps a hash from the walk.
bool alikeInComparison(const WCmlNode* a, const WCmlNode* b, std::deque<WCmlNodeListConstReference>& levels,
                       size_t depth = 0)
{
    if (std::strcmp(a->className(), b->className()) != 0 || !cmlHashDataEqual(a, b, true)
        || cmlHashValueOf(a, WGenericHash::AP, true) != cmlHashValueOf(b, WGenericHash::AP, true))
        return false;
    // Two lists a level, kept from node to node of one paragraph's walk (a
    // deque: a deeper level added leaves these in place).
    while (levels.size() < 2 * depth + 2)
        levels.emplace_back();
    WCmlNodeListConstReference& ours = levels[2 * depth];
    WCmlNodeListConstReference& theirs = levels[2 * depth + 1];
    a->getChildNodes(ours);
    b->getChildNodes(theirs);
    if (ours.size() != theirs.size())
        return false;
    for (int i = 0; i < ours.size(); ++i)
        if (!alikeInComparison(ours.at(i), theirs.at(i), levels, depth + 1))
            return false;
    return true;
}

// An answer for the sentences [first, first + replaced) of a paragraph
// made an answer for the whole paragraph (taken over and deleted): the
// paragraph's other sentences as they are around the sentences answered.
WCmlCP* wholeParagraph(WCmlCP* answer, const WCmlCP& current, int first, int replaced)
{
    std::unique_ptr<WCmlCP> part(answer);
    QList<WCmlCS*> answered;
    while (part->sentences().size() > 0)
        answered.append(part->sentences().takePointerAt(0));
    // The answer's own data, the paragraph's sentences.
    auto* whole = new WCmlCP(*part);
    const WCmlNode::CopyWithoutHashes bare;
    for (int s = 0; s < first; ++s)
        whole->sentences().append(current.sentences().at(s));
    for (WCmlCS* sentence : std::as_const(answered))
        whole->sentences().appendPointer(sentence);
    for (int s = first + replaced; s < current.sentences().size(); ++s)
        whole->sentences().append(current.sentences().at(s));
    whole->clearNodeHash();
    return whole;
}

// At most this many sentences an answer changes are compared and taken in
// one by one; an answer that changes more is compared as a paragraph.
constexpr int kSentencesMergedApart = 4;

// The sentences an answer changes in its paragraph, in order, when it
// changes a few of them alone and leaves the paragraph's own data and its
// number of sentences as they are: none when it changes nothing; false
// when it changes more (or the paragraph itself). A long paragraph's answer
// after a key, or after a paste of a few sentences, then costs what those
// sentences cost to compare and take in, as the edit itself did.
bool sentencesChanged(const WCmlCP& answer, const WCmlCP& current, QList<int>& changed)
{
    changed.clear();
    const int count = int(current.sentences().size());
    if (answer.sentences().size() != count || std::strcmp(answer.className(), current.className()) != 0
        || !cmlHashDataEqual(&answer, &current, true)
        || cmlHashValueOf(&answer, WGenericHash::AP, true) != cmlHashValueOf(&current, WGenericHash::AP, true))
        return false;
    std::deque<WCmlNodeListConstReference> levels;
    for (int s = 0; s < count; ++s) {
        if (alikeInComparison(answer.sentences().pointerAt(s), current.sentences().pointerAt(s), levels))
            continue;
        if (changed.size() == kSentencesMergedApart)
            return false;
        changed.append(s);
    }
    return true;
}

} // namespace

void WDocumentCmlStore::markUnstable(const QString& report)
{
    if (m_unstable)
        return;
    m_unstable = true;
    m_unstableReport = report;
    W_TRACER(WLogger::GUI)(WLogger::Error, "Document made read-only, it became unstable:\n%s", qPrintable(report));
    emit documentUnstable(report);
}

void WDocumentCmlStore::symbolisationComplete(const WCml& result, int userdata, bool success)
{
    Q_UNUSED(userdata);
    const int p = senderParagraph();
    if (p < 0)
        return;
    WAbstractSymbolisationClient* c = client(p);
    auto request = m_textRequests.find(c);
    // An answer to nothing this store asked is stray.
    if (request == m_textRequests.end() || !request->out)
        return;
    const TextRequest answered = *request;
    request->out = false;
    // (Told at the next turn: the answer is merged and its symbols asked
    // for, or its text sent again, first.)
    QMetaObject::invokeMethod(this, &WDocumentCmlStore::symbolsAwaitedChanged, Qt::QueuedConnection);
    if (m_unstable)
        return;
    // The answer is for a text the paragraph no longer has (typed on,
    // undone, replaced since): it is dropped and the paragraph's present
    // text is sent, so the final text always gets its own answer.
    QList<QPair<int, int>> spans;
    QStringList sentences;
    const QString now = paragraphText(p, &spans, &sentences);
    if (answered.waiting && now == answered.waitingBasis) {
        if (answered.waitingChanges)
            sendChanges(c, p, now, &spans, &sentences);
        else
            sendText(c, p, answered.waitingText);
        return;
    }
    if (answered.waiting || now != answered.basis) {
        if (now.isNull())
            return;
        if (answered.waiting ? answered.waitingChanges : answered.window.count > 0)
            sendChanges(c, p, now, &spans, &sentences);
        else
            symboliseWhole(p);
        return;
    }
    if (!success || result.body().elements().size() != 1)
        return;
    const auto* newParagraph = dynamic_cast<const WCmlCP*>(result.body().elements().at(0));
    if (!newParagraph || p >= cml().body().elements().size()
        || !dynamic_cast<const WCmlCP*>(cml().body().elements().at(p)))
        return;

    // Only paragraph p is compared; the others are empty stand-ins.
    const auto& current = *static_cast<const WCmlCP*>(cml().body().elements().at(p));
    const SentenceWindow window = answered.window;
    auto* answer = new WCmlCP(*newParagraph);
    // Its readings come with strings of their own, the same few over and
    // over: the document keeps one of each.
    shareValues(*answer);
    // The sentences the answer stands for, `first` on. An answer for some
    // of the paragraph's sentences is compared with those alone.
    int first = 0;
    if (window.count > 0) {
        // The text is the one asked about, but its words were taken apart
        // otherwise meanwhile (a reading chosen): asked again.
        if (int(current.sentences().size()) != window.sentences) {
            delete answer;
            sendChanges(c, p, now, &spans, &sentences);
            return;
        }
        first = window.first;
        WCmlCP asked;
        {
            const WCmlNode::CopyWithoutHashes bare;
            for (int s = first; s < first + window.count; ++s)
                asked.sentences().append(current.sentences().at(s));
        }
        keepEmptyWords(*answer, asked);
        keepProtectedReadings(*answer, asked);
        // The sentence either side was sent as it was answered before: one
        // of the same text answered otherwise now took its reading from
        // the sentences next to it, so the whole paragraph is asked. (One
        // that the edit's sentence ran into, or out of, has another text.)
        const int answeredCount = int(answer->sentences().size());
        std::deque<WCmlNodeListConstReference> levels;
        const auto readAlike = [&](const WCmlCS* got, const WCmlCS* had) {
            QString gotText;
            QString hadText;
            got->elements().appendText(gotText);
            had->elements().appendText(hadText);
            return gotText != hadText || alikeInComparison(got, had, levels);
        };
        const int last = first + window.count - 1;
        const bool before = first == 0
            || (answeredCount > 0 && readAlike(answer->sentences().pointerAt(0), current.sentences().pointerAt(first)));
        const bool after = last == int(current.sentences().size()) - 1
            || (answeredCount > 0
                && readAlike(answer->sentences().pointerAt(answeredCount - 1), current.sentences().pointerAt(last)));
        if (!before || !after) {
            delete answer;
            symboliseWhole(p);
            return;
        }
        const bool sameData = std::strcmp(answer->className(), current.className()) == 0
            && cmlHashDataEqual(answer, &current, true)
            && cmlHashValueOf(answer, WGenericHash::AP, true) == cmlHashValueOf(&current, WGenericHash::AP, true);
        if (answeredCount != window.count || !sameData) {
            // The sentences' ends moved (or the paragraph's own data
            // changed): the answer becomes the whole paragraph, the other
            // sentences as they are, and is compared as one.
            answer = wholeParagraph(answer, current, first, window.count);
            first = -1;
        }
    } else {
        keepEmptyWords(*answer, current);
        keepProtectedReadings(*answer, current);
    }
    // Where the answer changes a few sentences alone (a key typed into a
    // long paragraph, a few sentences pasted), only those are compared and
    // taken in, one at a time; the others would come out of a comparison of
    // the whole paragraph as they are. An answer that changes nothing
    // leaves the paragraph as it is.
    QList<int> changedSentences;
    bool apart = false;
    // An answer for some sentences asks for the symbols only those lack;
    // one for the whole paragraph for all of its symbols, as they may have
    // changed with what the symboliser knows.
    bool someSentences = window.count > 0 && first >= 0;
    if (someSentences) {
        apart = true;
        std::deque<WCmlNodeListConstReference> levels;
        for (int s = 0; s < answer->sentences().size() && apart; ++s) {
            if (alikeInComparison(answer->sentences().pointerAt(s), current.sentences().pointerAt(first + s), levels))
                continue;
            if (changedSentences.size() == kSentencesMergedApart)
                apart = false;
            else
                changedSentences.append(s);
        }
        if (!apart) {
            // Too many to take in one by one: the whole paragraph, as above.
            answer = wholeParagraph(answer, current, first, window.count);
            first = -1;
            someSentences = false;
            changedSentences.clear();
        }
    } else {
        first = 0;
        apart = sentencesChanged(*answer, current, changedSentences);
    }
    if (apart && changedSentences.isEmpty()) {
        const int answeredCount = int(answer->sentences().size());
        delete answer;
        rememberAnswered(p, first, answeredCount);
        if (someSentences)
            askMissingSymbols(p, first, answeredCount);
        else
            reloadSymbols(p);
        return;
    }
    // Each merge takes in one of those sentences, or the whole paragraph.
    std::unique_ptr<WCmlCP> whole(answer);
    const int answeredCount = int(whole->sentences().size());
    const int count = int(current.sentences().size());
    // The merge takes the document made for it over, so the answer's nodes
    // it puts in are not copied once more.
    const auto mergeOne = [&](int sentence) {
        auto scratch = std::make_unique<WCml>();
        WCmlCP* part = nullptr;
        if (sentence >= 0) {
            // The answer's paragraph holds that sentence alone in its place
            // (moved there: each changed sentence is merged once).
            part = new WCmlCP;
            for (int s = 0; s < count; ++s) {
                if (s != first + sentence) {
                    part->sentences().appendPointer(new WCmlCS);
                    continue;
                }
                part->sentences().appendPointer(whole->sentences().takePointerAt(sentence));
                whole->sentences().insertPointer(sentence, new WCmlCS);
            }
        } else {
            part = whole.release();
        }
        // A merge inside paragraph p reads nothing of the document put in
        // but that paragraph: stand-ins before it keep its place, none
        // after it (an answer on a late page of a long document would
        // make and let go one for every paragraph after it).
        for (int i = 0; i <= p; ++i)
            scratch->body().elements().append(i == p ? part : new WCmlCP);
        takeCml(std::move(scratch), true, p, sentence < 0 ? -1 : first + sentence);
    };

    // A crash report of a failing merge shows the texts that led to it.
    const QStringList history = m_history.value(p);
    QList<QByteArray> lines;
    const char* labels[] = {"Current Symbolisation: ", "-1: ", "-2: ", "-3: ", "-4: "};
    for (int i = 0; i < 5; ++i) {
        QByteArray line(labels[i]);
        const int at = int(history.size()) - 1 - i;
        if (at >= 0)
            line += history.at(at).toUtf8();
        lines.append(line);
    }
    for (const QByteArray& line : lines)
        callStackPush(line.constData());
    try {
        if (apart)
            for (const int sentence : std::as_const(changedSentences))
                mergeOne(sentence);
        else
            mergeOne(-1);
    } catch (const WUnstableDocumentException& e) {
        for (int i = 0; i < 5; ++i)
            callStackPop();
        markUnstable(e.exceptionInformation());
        return;
    }
    for (int i = 0; i < 5; ++i)
        callStackPop();
    if (apart)
        rememberAnswered(p, first, answeredCount);
    else
        rememberAnswered(p, 0, -1);
    if (someSentences)
        askMissingSymbols(p, first, answeredCount);
    else
        reloadSymbols(p);
}

QList<const WCmlContentElement*> WDocumentCmlStore::flatElements(const WCmlNode* root, QList<int>* paragraphStarts)
{
    QList<const WCmlContentElement*> out;
    const auto* document = dynamic_cast<const WCml*>(root);
    if (!document)
        return out;
    for (const WCmlBodyElement* element : document->body().elements()) {
        if (paragraphStarts)
            paragraphStarts->append(int(out.size()));
        const auto* cp = dynamic_cast<const WCmlCP*>(element);
        if (!cp)
            continue;
        for (int s = 0; s < cp->sentences().size(); ++s)
            for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                out.append(e);
    }
    return out;
}

QString WDocumentCmlStore::elementText(const WCmlContentElement* element)
{
    if (const auto* word = dynamic_cast<const WCmlCMap*>(element))
        return word->text();
    if (const auto* list = dynamic_cast<const WCmlAltList*>(element)) {
        const WCmlCAlt* preferred = list->preferredAlternative();
        if (!preferred)
            return QString();
        QStringList words;
        for (const WCmlContentElement* e : preferred->elements())
            if (const auto* w = dynamic_cast<const WCmlCMap*>(e))
                words.append(w->text());
        return words.join(QLatin1Char(' '));
    }
    return QString();
}

WCmlElementFormattingInfo WDocumentCmlStore::defaultRecord(const QString& text) const
{
    WCmlElementFormattingInfo record;
    record.segments().append(WCmlElementFormattingInfo::TextFormattingSegment(m_typing, text));
    return record;
}

// Edits a record's segments to cover a new text: only the changed middle is
// touched, so the formatting of the characters around it stays.
void WDocumentCmlStore::followText(WCmlElementFormattingInfo& record, const QString& text,
                                   const WCmlElementFormattingInfo::TextFormattingSegmentData& typing)
{
    // Read first: a record that already covers the text stays shared.
    const WCmlElementFormattingInfo& held = record;
    if (held.segments().isEmpty()) {
        record.segments().append(WCmlElementFormattingInfo::TextFormattingSegment(typing, text));
        return;
    }
    const QString old = held.text();
    if (old == text)
        return;
    auto& segments = record.segments();
    int prefix = 0;
    const int shorter = int(qMin(old.size(), text.size()));
    while (prefix < shorter && old.at(prefix) == text.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix && old.at(old.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    const int removed = int(old.size()) - prefix - suffix;
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);

    // Delete old[prefix, prefix + removed) segment by segment; start and
    // end are positions in the old text.
    int start = 0;
    int toRemove = removed;
    for (int i = 0; i < segments.size() && toRemove > 0; ++i) {
        QString& t = segments[i].text;
        const int length = int(t.size());
        const int end = start + length;
        if (prefix < end) {
            const int from = qMax(0, prefix - start);
            const int n = qMin(toRemove, length - from);
            t.remove(from, n);
            toRemove -= n;
        }
        start = end;
    }
    // Remove segments emptied by the deletion, keeping one.
    for (int i = int(segments.size()) - 1; i >= 0 && segments.size() > 1; --i)
        if (segments.at(i).text.isEmpty())
            segments.removeAt(i);

    if (!inserted.isEmpty()) {
        // The inserted text joins the segment it is typed into, which gives
        // the characters typed after a word its formatting.
        int at = 0;
        int i = 0;
        for (; i < segments.size(); ++i) {
            const int length = int(segments.at(i).text.size());
            if (prefix <= at + length)
                break;
            at += length;
        }
        if (i >= segments.size())
            i = int(segments.size()) - 1;
        segments[i].text.insert(qBound(0, prefix - at, int(segments[i].text.size())), inserted);
    }
}

void WDocumentCmlStore::markState(const WCmlNode* node, bool previousSide, int state)
{
    // The content element that holds the node (itself, or its ancestor).
    const WCmlNode* n = node;
    const WCmlNode* element = nullptr;
    while (n) {
        const WCmlNode* parent = n->parentNode();
        if (parent && dynamic_cast<const WCmlCS*>(parent)) {
            element = n;
            break;
        }
        n = parent;
    }
    if (!element)
        return;
    const bool deep = element != node;
    const QHash<QUuid, int>& positions = previousSide ? m_previousPositions : m_newPositions;
    ElementStates& states = previousSide ? m_previousStates : m_newStates;
    const int at = positions.value(element->nodeUuid(), -1);
    if (at < 0 || at >= states.size())
        return;
    int value = state;
    if (deep)
        value = (state == Deleted || state == ChildDeleted)    ? ChildDeleted
                : (state == Inserted || state == ChildInserted) ? ChildInserted
                : (state == Updated || state == ChildUpdated)   ? ChildUpdated
                                                                : Unchanged;
    if (!deep || states.at(at) == Unchanged)
        states.set(at, value);
}

void WDocumentCmlStore::mergeCml(const WCmlNode* oldNode, const WCmlNode* newNode, bool merge)
{
    if (isLoading()) {
        WCmlParser::mergeCml(oldNode, newNode, merge);
        return;
    }
    // What the merge compares against: a copy of the merged sentence or
    // paragraph, or of the whole document (the top of the old node's
    // parents).
    const WCmlNode* oldRoot = oldNode;
    while (oldRoot->parentNode())
        oldRoot = oldRoot->parentNode();
    // A merge inside one sentence or paragraph changes only its records:
    // the rest of the layer stays as it is, so a keystroke costs what its
    // sentence costs, not what its paragraph or the document does. Outside
    // the part merged the live document is as it was before the merge.
    const auto* oldParagraph = dynamic_cast<const WCmlCP*>(oldRoot);
    const auto* oldSentence = dynamic_cast<const WCmlCS*>(oldRoot);
    const int paragraph = oldParagraph || oldSentence ? mergedParagraph() : -1;
    const int sentence = oldSentence && paragraph >= 0 ? mergedSentence() : -1;
    const auto* liveCp = paragraph >= 0 && paragraph < cml().body().elements().size()
        ? dynamic_cast<const WCmlCP*>(cml().body().elements().at(paragraph))
        : nullptr;
    if (oldSentence && (sentence < 0 || !liveCp || sentence >= liveCp->sentences().size()))
        throw WUnstableDocumentException(WUnstableDocumentException::InconsistentMergeTrees, QStringList(),
                                         QStringList());
    QList<const WCmlContentElement*> previous;
    int first = 0;
    int total = 0;
    if (paragraph >= 0) {
        // The live document is as it was before this change here.
        const int all = paragraphFlatStart(int(cml().body().elements().size()));
        first = paragraphFlatStart(paragraph);
        const int inParagraph = paragraphFlatStart(paragraph + 1) - first;
        if (oldSentence) {
            for (const WCmlContentElement* e : oldSentence->elements())
                previous.append(e);
            for (int s = 0; s < sentence; ++s)
                first += int(liveCp->sentences().at(s).elements().size());
            total = all - int(liveCp->sentences().at(sentence).elements().size()) + int(previous.size());
        } else {
            appendParagraphElements(oldParagraph, previous);
            total = all - inParagraph + int(previous.size());
        }
    } else {
        previous = flatElements(oldRoot, nullptr);
        total = int(previous.size());
    }
    for (const WCmlContentElement* e : previous)
        if (e->nodeUuid().isNull())
            throw WUnstableDocumentException(WUnstableDocumentException::InconsistentMergeTrees,
                                             QStringList(), QStringList());
    if (total != m_formatting.size())
        throw WUnstableDocumentException(
            WUnstableDocumentException::FormattingMismatch, QStringList(),
            QStringList() << QStringLiteral("%1 formatting records for %2 elements")
                                 .arg(m_formatting.size())
                                 .arg(total));

    // Positions and states are kept for the whole document; outside the
    // merged paragraph every element is carried over.
    const QVector<WCmlElementFormattingInfo> previousLayer = m_formatting.mid(first, previous.size());
    m_previousPositions.clear();
    for (int i = 0; i < previous.size(); ++i)
        m_previousPositions.insert(previous.at(i)->nodeUuid(), first + i);
    m_previousStates.reset(total, first, int(previous.size()));
    m_newStates.reset(0);
    m_newPositions.clear();
    // Elements inside the merged region start unchanged.
    {
        QList<const WCmlNode*> stack{oldNode};
        while (!stack.isEmpty()) {
            const WCmlNode* n = stack.takeLast();
            if (n->parentNode() && dynamic_cast<const WCmlCS*>(n->parentNode())) {
                const int at = m_previousPositions.value(n->nodeUuid(), -1);
                if (at >= 0)
                    m_previousStates.set(at, Unchanged);
                continue;
            }
            stack.append(n->childNodes());
        }
    }

    WCmlParser::mergeCml(oldNode, newNode, merge);
    // The part merged as the live document has it now.
    const auto livePart = [this, paragraph, sentence](QList<const WCmlContentElement*>& out) {
        const WCmlBodyElementList& body = cml().body().elements();
        const WCmlBodyElement* element = paragraph < body.size() ? body.at(paragraph) : nullptr;
        if (sentence < 0) {
            appendParagraphElements(element, out);
            return;
        }
        const auto* cp = dynamic_cast<const WCmlCP*>(element);
        if (cp && sentence < cp->sentences().size())
            for (const WCmlContentElement* e : cp->sentences().at(sentence).elements())
                out.append(e);
    };

    // The new numbering, over the live tree after the merge. Elements the
    // merge kept (same node) keep their record, their text followed;
    // elements it made get the typing formatting.
    QList<const WCmlContentElement*> now;
    if (paragraph >= 0)
        livePart(now);
    else
        now = flatElements(&cml(), nullptr);
    // A word the symboliser gave a new node (its concepts changed with its
    // context) takes the formatting of the removed word with its text.
    QSet<QUuid> kept;
    for (const WCmlContentElement* e : now)
        kept.insert(e->nodeUuid());
    QHash<QString, QList<int>> removedByText;
    for (int i = 0; i < previous.size(); ++i)
        if (!kept.contains(previous.at(i)->nodeUuid()))
            removedByText[elementText(previous.at(i))].append(i);
    QVector<WCmlElementFormattingInfo> records;
    QHash<QString, WCmlElementFormattingInfo> made;
    const auto freshRecord = [this, &made](const QString& text) {
        return sharedRecord(made, text, [this, &text] { return defaultRecord(text); });
    };
    // A whole document's layer is made with room to grow: the first word
    // typed after it would otherwise move every record of the document
    // (each an object of its own) into a larger block, a third of a second
    // at 100 pages, inside that keystroke.
    if (paragraph >= 0)
        records.reserve(now.size());
    else
        reserveLayer(records, now.size());
    QVector<int> states(now.size(), Unchanged);
    for (int i = 0; i < now.size(); ++i) {
        const WCmlContentElement* e = now.at(i);
        m_newPositions.insert(e->nodeUuid(), first + i);
        const int old = m_previousPositions.value(e->nodeUuid(), -1) - first;
        if (old >= 0 && old < previous.size()) {
            WCmlElementFormattingInfo record = previousLayer.at(old);
            followText(record, elementText(e), m_typing);
            records.append(std::move(record));
            if (m_previousStates.at(first + old) == CarriedOver)
                states[i] = CarriedOver;
        } else {
            QList<int>& sameText = removedByText[elementText(e)];
            if (!sameText.isEmpty()) {
                WCmlElementFormattingInfo record = previousLayer.at(sameText.takeFirst());
                // The choice among alternatives belonged to the old list.
                record.setAlternativeHashes(QList<unsigned int>());
                record.setOverridden(false);
                records.append(std::move(record));
            } else {
                records.append(freshRecord(elementText(e)));
            }
            states[i] = Inserted;
        }
    }
    if (paragraph >= 0) {
        // The part's records are replaced where they lie; the records after
        // it move once, and only when the part's count changed.
        const int common = int(qMin(records.size(), previous.size()));
        if (records.size() > previous.size())
            m_formatting.insert(first + common, records.size() - common, WCmlElementFormattingInfo());
        else if (previous.size() > records.size())
            m_formatting.remove(first + common, previous.size() - common);
        for (int i = 0; i < records.size(); ++i)
            m_formatting[first + i] = std::move(records[i]);
        m_newStates.reset(int(m_formatting.size()), first, int(states.size()));
        for (int i = 0; i < states.size(); ++i)
            m_newStates.set(first + i, states.at(i));
    } else {
        m_formatting = std::move(records);
        m_newStates.assign(states);
    }
    // The tables of where each element was and is serve this merge's steps
    // alone: after a whole document's they held an entry for each of its
    // words until the next merge.
    m_previousPositions = QHash<QUuid, int>();
    m_newPositions = QHash<QUuid, int>();
    if (merge) {
        if (paragraph >= 0) {
            now.clear();
            livePart(now);
            applyPreferredAlternatives(now, first);
        } else {
            readPreferredAlternatives();
        }
    }
}

bool WDocumentCmlStore::takesWholeDocument(const WCml& incoming) const
{
    if (!WCmlParser::takesWholeDocument(incoming))
        return false;
    // Every word held goes, and its record with it.
    if (holdsNoWords(incoming))
        return true;
    for (const WCmlElementFormattingInfo& record : m_formatting) {
        if (!record.alternativeHashes().isEmpty() || record.isOverridden() || record.secondFlag())
            return false;
        for (const WCmlElementFormattingInfo::TextFormattingSegment& segment : record.segments())
            if (segment.data != m_typing)
                return false;
    }
    return true;
}

void WDocumentCmlStore::takingWholeDocument(const WCml& taken)
{
    const QList<const WCmlContentElement*> elements = flatElements(&taken, nullptr);
    QVector<WCmlElementFormattingInfo> records;
    // With room to grow, as a merge makes a whole document's layer.
    reserveLayer(records, elements.size());
    QHash<QString, WCmlElementFormattingInfo> made;
    for (const WCmlContentElement* e : elements) {
        const QString text = elementText(e);
        records.append(sharedRecord(made, text, [this, &text] { return defaultRecord(text); }));
    }
    m_previousStates.assign(QVector<int>(m_formatting.size(), Deleted));
    m_newStates.assign(QVector<int>(records.size(), Inserted));
    m_formatting = std::move(records);
}

void WDocumentCmlStore::replacingParagraphs(int first, int count, const QList<WCmlBodyElement*>& fresh)
{
    if (isLoading()) {
        m_flatStarts.clear();
        m_givenRecords.clear();
        m_givenRecordsFrom = -1;
        return;
    }
    // Where each paragraph starts, as of before the change (counted now
    // only if no earlier question counted it); the table is brought up to
    // the change below, once its paragraphs' elements are known.
    const int flat = paragraphFlatStart(first);
    QList<int> starts = std::move(m_flatStarts);
    m_flatStarts.clear();
    // The records of the paragraphs that go are handed on to the elements
    // of those that come, as a merge hands them on: by node, the text
    // followed; a new node with the text of one that went takes its
    // record; any other gets the typing formatting. The rest of the layer
    // stays where it is.
    const WCml& document = cml();
    const int paragraphs = int(document.body().elements().size());
    QList<const WCmlContentElement*> previous;
    for (int p = first; p < first + count; ++p)
        appendParagraphElements(document.body().elements().at(p), previous);
    const bool startsKnown = starts.size() == paragraphs + 1 && starts.at(first) == flat
        && starts.at(first + count) - flat == previous.size();
    const int total = startsKnown ? starts.constLast()
                                  : flat + int(previous.size()) + countElements(document, first + count, paragraphs);
    for (const WCmlContentElement* e : std::as_const(previous))
        if (e->nodeUuid().isNull())
            throw WUnstableDocumentException(WUnstableDocumentException::InconsistentMergeTrees, QStringList(),
                                             QStringList());
    if (total != m_formatting.size())
        throw WUnstableDocumentException(
            WUnstableDocumentException::FormattingMismatch, QStringList(),
            QStringList() << QStringLiteral("%1 formatting records for %2 elements")
                                 .arg(m_formatting.size())
                                 .arg(total));
    QList<const WCmlContentElement*> now;
    QList<int> freshEnds;
    for (const WCmlBodyElement* e : fresh) {
        appendParagraphElements(e, now);
        freshEnds.append(int(now.size()));
    }
    // The elements both begin with, node for node (the sentences a join or
    // a Return keeps), keep their records in place, their text followed;
    // only the others are matched by node and by text.
    const int both = int(qMin(previous.size(), now.size()));
    int same = 0;
    while (same < both && previous.at(same)->nodeUuid() == now.at(same)->nodeUuid())
        ++same;
    // (An element the fresh paragraphs took from the document itself, the
    // sentences a join or a Return leaves as they were, is the one its
    // record followed: only copies are looked at. The record is read, not
    // written, to know: it stays shared with the records it shares.)
    const auto follow = [this](WCmlElementFormattingInfo& record, const WCmlContentElement* was,
                               const WCmlContentElement* is) {
        if (was != is || std::as_const(record).segments().isEmpty())
            followText(record, elementText(is), m_typing);
    };
    for (int i = 0; i < same; ++i)
        follow(m_formatting[flat + i], previous.at(i), now.at(i));
    // So do those both end with (the sentences a Return moves on to the
    // new paragraph, those a join brings after the one joined into), once
    // the middle is put in place below.
    int after = 0;
    while (same + after < both
           && previous.at(previous.size() - 1 - after)->nodeUuid() == now.at(now.size() - 1 - after)->nodeUuid())
        ++after;
    const int previousEnd = int(previous.size()) - after;
    const int nowEnd = int(now.size()) - after;
    // Which element of the middle that went each one that comes has the
    // node of (-1 for none), and which of those that went stay so. The
    // table is made of the shorter side's identifiers and the other side
    // is read against it: a range deleted takes thousands of elements and
    // brings few or none, its undo the other way about.
    const int going = previousEnd - same;
    const int coming = nowEnd - same;
    QList<int> oldOf(coming, -1);
    QList<bool> stays(going, false);
    const auto byNode = [](const QList<const WCmlContentElement*>& elements, int from, int to) {
        QHash<QUuid, int> at;
        at.reserve(to - from);
        for (int i = from; i < to; ++i)
            at.insert(elements.at(i)->nodeUuid(), i);
        return at;
    };
    if (coming <= going && coming > 0) {
        const QHash<QUuid, int> comingAt = byNode(now, same, nowEnd);
        if (comingAt.size() == coming) {
            // (The last one that went with a node, as a table of those
            // would give.)
            for (int i = same; i < previousEnd; ++i)
                if (const auto it = comingAt.constFind(previous.at(i)->nodeUuid()); it != comingAt.cend()) {
                    oldOf[*it - same] = i;
                    stays[i - same] = true;
                }
        } else {
            // The same identifier twice among those that come: every one
            // of them takes the record of the one that went.
            const QHash<QUuid, int> goingAt = byNode(previous, same, previousEnd);
            for (int i = same; i < nowEnd; ++i)
                oldOf[i - same] = goingAt.value(now.at(i)->nodeUuid(), -1);
            for (int i = same; i < previousEnd; ++i)
                stays[i - same] = comingAt.contains(previous.at(i)->nodeUuid());
        }
    } else if (coming > 0) {
        const QHash<QUuid, int> goingAt = byNode(previous, same, previousEnd);
        if (goingAt.size() != going) {
            QSet<QUuid> comingIds;
            for (int i = same; i < nowEnd; ++i)
                comingIds.insert(now.at(i)->nodeUuid());
            for (int i = same; i < previousEnd; ++i)
                stays[i - same] = comingIds.contains(previous.at(i)->nodeUuid());
        }
        for (int i = same; i < nowEnd; ++i) {
            const int old = goingAt.value(now.at(i)->nodeUuid(), -1);
            oldOf[i - same] = old;
            if (old >= 0)
                stays[old - same] = true;
        }
    }
    // Records given for the whole middle (an undo's) take the place of any
    // handed on below: nothing is matched by text for it.
    const qsizetype givenEnd = m_givenRecordsFrom + m_givenRecords.size();
    const bool givenWhole =
        m_givenRecordsFrom >= 0 && m_givenRecordsFrom <= same && givenEnd >= nowEnd && givenEnd <= now.size();
    // A new node with the text of one that went takes its record: the
    // texts of those that went are read only when one that comes has no
    // node of theirs.
    QHash<QString, QList<int>> removedByText;
    if (!givenWhole && oldOf.contains(-1))
        for (int i = same; i < previousEnd; ++i)
            if (!stays.at(i - same))
                removedByText[elementText(previous.at(i))].append(i);
    QVector<WCmlElementFormattingInfo> records;
    QHash<QString, WCmlElementFormattingInfo> made;
    const auto freshRecord = [this, &made](const QString& text) {
        return sharedRecord(made, text, [this, &text] { return defaultRecord(text); });
    };
    records.reserve(coming);
    QVector<int> states(now.size(), Unchanged);
    for (int i = same; i < nowEnd; ++i) {
        const WCmlContentElement* e = now.at(i);
        const int old = oldOf.at(i - same);
        if (givenWhole) {
            records.append(WCmlElementFormattingInfo());
            if (old < 0)
                states[i] = Inserted;
            continue;
        }
        if (old >= 0) {
            WCmlElementFormattingInfo record = m_formatting.at(flat + old);
            followText(record, elementText(e), m_typing);
            records.append(std::move(record));
            continue;
        }
        QList<int>& sameText = removedByText[elementText(e)];
        if (!sameText.isEmpty()) {
            WCmlElementFormattingInfo record = m_formatting.at(flat + sameText.takeFirst());
            record.setAlternativeHashes(QList<unsigned int>());
            record.setOverridden(false);
            records.append(std::move(record));
        } else {
            records.append(freshRecord(elementText(e)));
        }
        states[i] = Inserted;
    }
    // Only the replaced paragraphs' elements are kept: every other one was
    // carried over.
    m_previousStates.reset(total, flat, int(previous.size()));
    for (int i = 0; i < previous.size(); ++i)
        m_previousStates.set(flat + i, i < same || i >= previousEnd || stays.at(i - same) ? Unchanged : Deleted);
    m_previousPositions.clear();
    m_newPositions.clear();
    const int rest = previousEnd - same;
    const int common = int(qMin(int(records.size()), rest));
    if (records.size() > rest)
        openLayer(m_formatting, flat + same + common, records.size() - common);
    else if (rest > records.size())
        closeLayer(m_formatting, flat + same + common, rest - common);
    for (int i = 0; i < records.size(); ++i)
        m_formatting[flat + same + i] = std::move(records[i]);
    for (int i = nowEnd; i < now.size(); ++i)
        follow(m_formatting[flat + i], previous.at(previousEnd + i - nowEnd), now.at(i));
    // Records given for the elements that come (an undo's) take the place
    // of those handed on.
    const QList<WCmlElementFormattingInfo> given = std::exchange(m_givenRecords, {});
    const int givenFrom = std::exchange(m_givenRecordsFrom, -1);
    if (givenFrom >= 0 && givenFrom + given.size() <= now.size())
        for (int i = 0; i < given.size(); ++i)
            m_formatting[flat + givenFrom + i] = given.at(i);
    m_newStates.reset(int(m_formatting.size()), flat, int(states.size()));
    for (int i = 0; i < states.size(); ++i)
        m_newStates.set(flat + i, states.at(i));
    // The regions ask where paragraphs start while the change's signals go
    // out, once it is counted: the paragraphs before the change start where
    // they did, the new ones where their elements put them, and those after
    // them move by what the change added or took.
    if (startsKnown) {
        const int delta = int(now.size() - previous.size());
        QList<int> moved;
        moved.reserve(paragraphs - count + fresh.size() + 1);
        for (int i = 0; i <= first; ++i)
            moved.append(starts.at(i));
        for (int k = 0; k + 1 < freshEnds.size(); ++k)
            moved.append(flat + freshEnds.at(k));
        for (int i = first + count; i <= paragraphs; ++i)
            moved.append(starts.at(i) + delta);
        if (fresh.isEmpty())
            moved.removeAt(first);
        m_flatStarts = std::move(moved);
        m_flatStartsChange = changeCount() + 1;
    }
}

void WDocumentCmlStore::applyDelete(WCmlParser& scratch, const WCmlNode* oldNode, const WCmlNode* oldParent,
                                    int position)
{
    if (!isLoading() && oldNode)
        markState(oldNode, true, Deleted);
    WCmlParser::applyDelete(scratch, oldNode, oldParent, position);
}

void WDocumentCmlStore::applyInsertion(WCmlParser& scratch, const WCmlNode* oldParent, const WCmlNode* newNode,
                                       const WCmlNode* newParent, int position)
{
    WCmlParser::applyInsertion(scratch, oldParent, newNode, newParent, position);
}

void WDocumentCmlStore::applyMove(WCmlParser& scratch, const WCmlNode* oldNode, const WCmlNode* oldParent,
                                  const WCmlNode* newParentCounterpart, const WCmlNode* newNode, int oldPosition,
                                  int newPosition)
{
    if (!isLoading() && oldNode)
        markState(oldNode, true, Deleted);
    WCmlParser::applyMove(scratch, oldNode, oldParent, newParentCounterpart, newNode, oldPosition, newPosition);
}

void WDocumentCmlStore::applyUpdate(WCmlParser& scratch, const WCmlNode* oldNode, const WCmlNode* newNode)
{
    if (!isLoading() && oldNode)
        markState(oldNode, true, Updated);
    WCmlParser::applyUpdate(scratch, oldNode, newNode);
}
