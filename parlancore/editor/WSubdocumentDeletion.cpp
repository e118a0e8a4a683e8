#include "WSubdocument.h"
#include "WCmlSentenceWords.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"
#include "WXmlSerializer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

// Deletion: Backspace and Delete (joining words and paragraphs), and
// deleting a range.

using namespace subdocument;

namespace {
// The word a place of paragraph p falls in, as its path and the offset
// into its text; a place after a word's separating space is the start of
// the next word. False for a paragraph without words, or when the
// paragraph's words are not `length` characters long as shown.
bool wordAtPlace(const WCml& cml, int p, int character, int length, QList<int>& path, int& offset)
{
    // The words in the order wordPaths gives them, read in place: a list
    // of paths, a list for each word of a long paragraph, was made at both
    // ends of every range.
    path.clear();
    const WCmlCP* cp = cmlParagraph(cml, p);
    if (!cp)
        return false;
    // Where the word read last starts (-1 before the first), its size and
    // its path.
    int start = -1;
    int size = 0;
    std::array<int, 5> at{};
    int depth = 0;
    const auto visit = [&](const WCmlCMap& word, std::initializer_list<int> steps) {
        start = start < 0 ? 0 : start + size + 1;
        size = int(word.text().size());
        if (!path.isEmpty())
            return;
        std::copy(steps.begin(), steps.end(), at.begin());
        depth = int(steps.size());
        if (character <= start + size) {
            path = QList<int>(at.begin(), at.begin() + depth);
            offset = qBound(0, character - start, size);
        }
    };
    for (int s = 0; s < cp->sentences().size(); ++s)
        forEachSentenceWord(cp->sentences().at(s), p, s, visit);
    if (start < 0)
        return false;
    // A place past every word falls in the last.
    if (path.isEmpty()) {
        path = QList<int>(at.begin(), at.begin() + depth);
        offset = qBound(0, character - start, size);
    }
    return start + size == length;
}

// Cuts what lies between two places of a document's CML, given as word
// paths and offsets into the words (the left one first): what is left of
// the two words becomes one word, everything between them goes, and what
// followed the right one (in its sentence, paragraph) follows on. `last`
// tells whether the word left is now the last of its paragraph.
bool cutBetween(const WCml& cml, QList<int> left, int a, QList<int> right, int b, bool& last)
{
    // Words of an alternative list are cut as plain words: the list
    // becomes the words of its chosen reading first.
    if (right.size() == 5) {
        const int e = right.at(2);
        dissolveList(cml, right);
        if (left.size() == 5 && left.mid(0, 3) == right.mid(0, 3))
            left = {left.at(0), left.at(1), e + left.at(4)};
        right = {right.at(0), right.at(1), e + right.at(4)};
    }
    if (left.size() == 5) {
        const int e = left.at(2);
        const int added = dissolveList(cml, left);
        left = {left.at(0), left.at(1), e + left.at(4)};
        if (right.at(0) == left.at(0) && right.at(1) == left.at(1) && right.at(2) > e)
            right[2] += added;
    }
    WCmlCP* leftParagraph = cmlParagraph(cml, left.at(0));
    WCmlCP* rightParagraph = cmlParagraph(cml, right.at(0));
    WCmlCS* rightSentence = sentenceAt(cml, right.at(0), right.at(1));
    if (!leftParagraph || !rightParagraph || !rightSentence || !wordAt(cml, left) || !wordAt(cml, right))
        return false;
    // What follows the right word, taken out first.
    QList<WCmlContentElement*> followingWords;
    while (rightSentence->elements().size() > right.at(2) + 1)
        followingWords.append(rightSentence->elements().takeAt(right.at(2) + 1));
    QList<WCmlCS*> followingSentences;
    while (rightParagraph->sentences().size() > right.at(1) + 1)
        followingSentences.append(rightParagraph->sentences().takePointerAt(right.at(1) + 1));
    auto* rightWord = static_cast<WCmlCMap*>(rightSentence->elements().takeAt(right.at(2)));
    WCmlCS* leftSentence = sentenceAt(cml, left.at(0), left.at(1));
    WCmlCMap* kept = nullptr;
    if (left == right) {
        // Inside one word: its letters between the places go.
        kept = rightWord;
        QString t = kept->text();
        t.remove(a, b - a);
        kept->setText(t);
        kept->setConcepts(WCmlChildObjectList<WCmlCC>());
    } else {
        auto* leftWord = static_cast<WCmlCMap*>(leftSentence->elements().takeAt(left.at(2)));
        const QString head = leftWord->text().left(a);
        const QString tail = rightWord->text().mid(b);
        // A word cut nowhere stays as it was, with its symbols.
        if (tail.isEmpty() || head.isEmpty()) {
            kept = tail.isEmpty() ? leftWord : rightWord;
            if (kept->text() != head + tail) {
                kept->setText(head + tail);
                kept->setConcepts(WCmlChildObjectList<WCmlCC>());
            }
            delete (kept == leftWord ? rightWord : leftWord);
        } else {
            kept = new WCmlCMap;
            kept->setText(head + tail);
            delete leftWord;
            delete rightWord;
        }
    }
    // Everything between the places goes: the rest of the left sentence,
    // the left paragraph's later sentences and the paragraphs up to the
    // right one.
    while (leftSentence->elements().size() > left.at(2))
        delete leftSentence->elements().takeAt(left.at(2));
    while (leftParagraph->sentences().size() > left.at(1) + 1)
        leftParagraph->sentences().removeAt(left.at(1) + 1);
    WCmlBodyElementList& body = const_cast<WCml&>(cml).body().elements();
    for (int i = right.at(0); i > left.at(0); --i)
        delete body.takeAt(i);
    leftSentence = sentenceAt(cml, left.at(0), left.at(1));
    leftSentence->elements().append(kept);
    for (WCmlContentElement* e : std::as_const(followingWords))
        leftSentence->elements().append(e);
    for (WCmlCS* sentence : std::as_const(followingSentences))
        leftParagraph->sentences().appendPointer(sentence);
    last = followingWords.isEmpty() && followingSentences.isEmpty();
    return true;
}

// A copy of paragraph `cp` in which only the sentences [from, to) are
// copies of its own; the others are empty stand-ins in their places.
WCmlCP* copyOfSentencesOnly(const WCmlCP& cp, int from, int to)
{
    WCmlCP* part = cp.copyOfSentences(0, 0);
    for (int s = 0; s < cp.sentences().size(); ++s)
        part->sentences().append(s >= from && s < to ? cp.sentences().at(s) : WCmlCS());
    return part;
}
} // namespace

void WSubdocument::processDelete(int direction)
{
    WCursorKeeper* keeper = WCursorKeeper::current();
    if (direction == 0) {
        const WCursorPosition was = keeper->cursorPosition();
        processCursorRight(0, true);
        if (keeper->cursorPosition() == was)
            return; // nothing after the cursor
    }
    const WCursorPosition cursor = keeper->cursorPosition();
    const int p = cursorParagraph();
    const int k = cursor.picwordIndex();
    WDocumentCmlStore* store = cmlStore();
    if (p < 0 || k < 0 || !store)
        return;
    const int i = cursor.indexIntoPicword();
    WPicword* picword = cursor.picword();
    // Inside a word broken over lines, the place between two of its pieces
    // is no word's start or end.
    const bool atStart = i == 0 && startInWord(p, k) == 0;
    const QString picwordText = picword ? picword->getAllText() : QString();
    const bool atEndAfterSpace = i == picwordText.size() && picwordText.endsWith(QLatin1Char(' '));
    // Only Backspace at the start of a paragraph reaches into another one
    // (it joins them); every other deletion stays inside its paragraph.
    const bool joinsParagraphs = atStart && k == 0;
    WCmlParser local;
    const QList<int> path = wordPath(p, k);
    // The sentences a join leaves as they are: those of the first paragraph
    // before the one before the sentence joined into, those of the second
    // after the one after it (symbols coming for the joined sentence may
    // join or split it with its neighbours). The document keeps its own.
    int ownLead = 0;
    int ownTail = 0;
    if (joinsParagraphs && p > 0 && path.size() >= 3) {
        const WCmlCMap* first = wordAt(store->cml(), path);
        // An empty first word after another of its sentence just goes: no
        // join, and the edit commits its paragraph alone.
        const bool join = !(first && first->text().isEmpty() && path.size() == 3 && path.at(2) > 0);
        makeWordsOf(p - 1);
        const QList<int> last = wordPath(p - 1, int(m_keys.value(p - 1).size()) - 1);
        const WCmlCP* second = cmlParagraph(store->cml(), p);
        if (join && last.size() >= 3 && last.at(0) == p - 1 && second) {
            ownLead = qMax(0, last.at(1) - 1);
            ownTail = qMax(0, int(second->sentences().size()) - path.at(1) - 2);
        }
    }
    // A letter taken out of a word changes its sentence alone; joining two
    // words may join two sentences.
    if (joinsParagraphs) {
        // Replaced as they are, compared with nothing (see processSpace).
        const WCmlNode::CopyWithoutHashes bare;
        copyParagraphsLeaving(local, store->cml(), p - 1, 2, ownLead, ownTail);
    } else if (!atStart && !atEndAfterSpace && path.size() >= 3)
        copySentenceInto(local, store->cml(), p, path.at(1));
    else
        copyParagraphInto(local, store->cml(), p);
    const WCml& cml = local.cml();
    WCmlCMap* word = wordAt(cml, path);
    if (!word)
        return;
    // Taking letters off the paragraph's last word (or the space after it)
    // is typing it.
    if (!m_retexting && !joinsParagraphs && isLastWord(store->cml(), p, path))
        holdTypedWord(m_synchroniser, p);
    processCursorLeft();
    const WCursorPosition after = keeper->cursorPosition();

    int limitParagraph = p;
    int limitSentence = path.at(1);
    int joinedInto = -1;
    int keptSentences = 0;
    if (atStart && word->text().isEmpty() && path.size() == 3 && path.at(2) > 0) {
        // An empty word after another in its sentence just goes.
        delete sentenceAt(cml, p, path.at(1))->elements().takeAt(path.at(2));
    } else if (atStart || atEndAfterSpace) {
        // The separator between two words: they become one.
        QList<int> left;
        QList<int> right;
        if (atStart) {
            if (k > 0)
                left = wordPath(p, k - 1);
            else if (p > 0) {
                makeWordsOf(p - 1);
                left = wordPath(p - 1, int(m_keys.value(p - 1).size()) - 1);
            }
            right = path;
        } else {
            left = path;
            right = wordPath(p, k + 1);
        }
        WCmlCMap* leftWord = wordAt(cml, left);
        WCmlCMap* rightWord = wordAt(cml, right);
        if (!leftWord || !rightWord) {
            keeper->newCursor(cursor, true, true);
            return;
        }
        // Words of an alternative list are joined as plain words: the list
        // becomes the words of its chosen reading first.
        if (right.size() == 5) {
            const int e = right.at(2);
            const int w = right.at(4);
            const int added = dissolveList(cml, right);
            right = {right.at(0), right.at(1), e + w};
            if (left.size() == 5 && left.mid(0, 3) == QList<int>{right.at(0), right.at(1), e})
                left = {left.at(0), left.at(1), e + left.at(4)};
            Q_UNUSED(added);
        }
        if (left.size() == 5) {
            const int e = left.at(2);
            const int added = dissolveList(cml, left);
            left = {left.at(0), left.at(1), e + left.at(4)};
            if (right.at(0) == left.at(0) && right.at(1) == left.at(1) && right.at(2) > e)
                right[2] += added;
        }
        leftWord = wordAt(cml, left);
        rightWord = wordAt(cml, right);
        if (!leftWord || !rightWord) {
            keeper->newCursor(cursor, true, true);
            return;
        }
        WCmlCMap* merged;
        if (rightWord->text().isEmpty()) {
            merged = new WCmlCMap(*leftWord);
        } else if (leftWord->text().isEmpty()) {
            merged = new WCmlCMap(*rightWord);
        } else {
            merged = new WCmlCMap;
            merged->setText(leftWord->text() + rightWord->text());
        }
        WCmlCS* leftSentence = sentenceAt(cml, left.at(0), left.at(1));
        WCmlCS* rightSentence = sentenceAt(cml, right.at(0), right.at(1));
        delete rightSentence->elements().takeAt(right.at(2));
        delete leftSentence->elements().takeAt(left.at(2));
        leftSentence->elements().insert(left.at(2), merged);
        limitParagraph = left.at(0);
        limitSentence = left.at(1);
        if (left.at(0) != right.at(0) || left.at(1) != right.at(1)) {
            WCmlCP* leftParagraph = cmlParagraph(cml, left.at(0));
            WCmlCP* rightParagraph = cmlParagraph(cml, right.at(0));
            // The right sentence's words follow on in the left sentence.
            while (!rightSentence->elements().isEmpty())
                leftSentence->elements().append(rightSentence->elements().takeAt(0));
            rightParagraph->sentences().removeAt(right.at(1));
            if (left.at(0) != right.at(0)) {
                // Moved as they are, not copied out and in again.
                while (!rightParagraph->sentences().isEmpty())
                    leftParagraph->sentences().appendPointer(rightParagraph->sentences().takePointerAt(0));
                delete const_cast<WCml&>(cml).body().elements().takeAt(right.at(0));
                m_paragraphChangeAt = right.at(0);
                limitParagraph = -1;
                joinedInto = left.at(0);
                // The sentences before the one joined into stay as they were.
                keptSentences = left.at(1);
            }
            limitSentence = -1;
        }
    } else {
        // One character inside the word.
        const int at = qBound(0, i + startInWord(p, k) - 1, qMax(0, int(word->text().size()) - 1));
        auto* list = path.size() == 5
            ? dynamic_cast<WCmlAltList*>(sentenceAt(cml, p, path.at(1))->elements().at(path.at(2)))
            : nullptr;
        if (list) {
            for (const QPair<WCmlCMap*, int>& pos : sameTextPositions(*list, path.at(3), path.at(4), at)) {
                QString t = pos.first->text();
                t.remove(qBound(0, pos.second, int(t.size())), 1);
                pos.first->setText(t);
                // A word being retexted keeps the concepts of its symbol.
                if (!m_retexting)
                    pos.first->setConcepts(WCmlChildObjectList<WCmlCC>());
            }
        } else {
            QString t = word->text();
            t.remove(at, 1);
            word->setText(t);
            if (!m_retexting)
                word->setConcepts(WCmlChildObjectList<WCmlCC>());
        }
    }
    if (joinedInto >= 0) {
        commitParagraphs(local, joinedInto, 2, 1, keptSentences, qMin(ownLead, keptSentences), ownTail);
    } else {
        // Only a join takes the sentences it left out from the document.
        Q_ASSERT(ownLead == 0 && ownTail == 0);
        commit(local, limitParagraph, limitParagraph < 0 ? -1 : limitSentence);
    }
    keeper->newCursor(WCursorPosition(this, after.paraIndex(), after.cursorParaIndex()), true, true);
    if (!m_retexting)
        symbolise(after.paraIndex());
}

bool WSubdocument::deleteRange(const WDocumentRange& given)
{
    if (!given.isValid() || (given.start().subdocument() != this && !pageRegion(given.start().subdocument())))
        return false;
    // On the pages of a document the master deletes: it reaches every word
    // the range covers (making those it has not made), whichever page shows
    // them.
    if (WSubdocument* master = m_pageBody ? masterBody() : nullptr)
        return master->deleteRange(given);
    // The cursor stays here while the range goes (the page maker would
    // take it to the page showing each place between the steps).
    ++m_rangeEdits;
    const auto done = qScopeGuard([this] { --m_rangeEdits; });
    const WDocumentRange range = given.normalised();
    WDocumentCmlStore* store = cmlStore();
    if (!store) {
        setHighlightedRange(WDocumentRange());
        return false;
    }
    WCursorKeeper* keeper = WCursorKeeper::current();
    // The range goes in one step, and only the paragraphs it covers are
    // copied for it when it lies inside one: its cost follows the range,
    // not the document.
    const int p1 = range.start().paraIndex();
    const int p2 = range.end().paraIndex();
    const int c1 = range.start().cursorParaIndex();
    const int c2 = range.end().cursorParaIndex();
    const WCmlBodyElementList& live = store->cml().body().elements();
    bool paragraphs = p1 >= 0 && p1 <= p2 && p2 < live.size() && p2 < m_paragraphs.size() && !m_retexting
        && !store->isUnstable() && (p1 < p2 || c1 < c2);
    for (int p = p1; paragraphs && p <= p2; ++p)
        paragraphs = dynamic_cast<const WCmlCP*>(live.at(p)) != nullptr;
    // (Making all the words of a paragraph off the master's page to measure
    // it cost more than the rest of a long range's deletion.)
    const auto lengthOf = [this](int p) { return paragraphLengthShown(p); };
    QList<int> left;
    QList<int> right;
    int a = 0;
    int b = 0;
    if (paragraphs && wordAtPlace(store->cml(), p1, c1, lengthOf(p1), left, a)
        && wordAtPlace(store->cml(), p2, c2, lengthOf(p2), right, b) && (left != right || a < b)) {
        WCmlParser working;
        // The sentences a range over paragraphs leaves as they are: those
        // of its first paragraph before the one before where it begins,
        // those of its last after the one after where it ends (symbols
        // coming for the sentence cut into may join or split it with its
        // neighbours). The document keeps its own, so the step keeps (and
        // its undo puts back) only the sentences between them.
        int ownLead = 0;
        int ownTail = 0;
        const auto* lastParagraph = dynamic_cast<const WCmlCP*>(live.at(p2));
        if (p2 > p1 && left.size() >= 3 && right.size() >= 3 && left.at(0) == p1 && right.at(0) == p2) {
            ownLead = qMax(0, left.at(1) - 1);
            ownTail = qMax(0, int(lastParagraph->sentences().size()) - right.at(1) - 2);
        }
        if (p2 > p1) {
            // The paragraphs between the ends go whole: they stay empty
            // stand-ins. Of the two the range ends in only the sentences
            // the cut keeps and the document does not keep itself are
            // copied, the first's from its own lead up to the one the range
            // starts in and the last's from the one it ends in up to its
            // own tail: the others are empty stand-ins too, which the cut
            // takes out or the commit takes from the document (a range from
            // near the start of a long paragraph copied all of it, then
            // deleted most of the copy). The copies replace the paragraphs
            // as they are, compared with nothing: they are made without
            // hashes. The copy ends with the last paragraph, as the commit
            // reads nothing after it.
            const WCmlNode::CopyWithoutHashes bare;
            const auto* head = static_cast<const WCmlCP*>(live.at(p1));
            WCmlBodyElementList& copied = const_cast<WCml&>(working.cml()).body().elements();
            copied.clear();
            for (int p = 0; p < p1; ++p)
                copied.append(new WCmlCP);
            copied.append(copyOfSentencesOnly(*head, ownLead, left.at(1) + 1));
            for (int p = p1 + 1; p < p2; ++p)
                copied.append(new WCmlCP);
            copied.append(copyOfSentencesOnly(*lastParagraph, right.at(1),
                                              int(lastParagraph->sentences().size()) - ownTail));
        } else {
            copyParagraphsInto(working, store->cml(), p1, 1);
        }
        bool last = false;
        if (cutBetween(working.cml(), left, a, right, b, last)) {
            // The range ends the paragraph: its last word is being typed.
            if (last)
                holdTypedWord(m_synchroniser, p1);
            // The paragraphs between the ends go whole: the runs of the
            // highlight over them are not damaged one by one first.
            m_highlightGoing = {p1, p2};
            setHighlightedRange(WDocumentRange());
            m_highlightGoing = {-1, -1};
            m_rangeInOneStep = true;
            const auto oneStepDone = qScopeGuard([this] { m_rangeInOneStep = false; });
            if (p1 == p2) {
                commit(working, p1, -1);
            } else {
                m_paragraphChangeAt = p1 + 1;
                // The sentences before the one cut into stay as they were.
                commitParagraphs(working, p1, p2 - p1 + 1, 1, left.size() >= 3 ? left.at(1) : 0, ownLead,
                                 ownTail);
            }
            keeper->newCursor(WCursorPosition(this, p1, c1), true, true);
            symbolise(p1);
            return true;
        }
    }
    // Otherwise character by character from the end, which keeps every
    // rule of joining words and paragraphs in one place.
    setHighlightedRange(WDocumentRange());
    const WCursorPosition start(this, range.start().paraIndex(), range.start().cursorParaIndex());
    WCursorPosition at(this, range.end().paraIndex(), range.end().cursorParaIndex());
    bool deleted = false;
    keeper->newCursor(at, true, true);
    while (start < keeper->cursorPosition()) {
        const WCursorPosition was = keeper->cursorPosition();
        processDelete(1);
        if (!(keeper->cursorPosition() < was))
            break;
        deleted = true;
    }
    return deleted;
}

WParagraph* WSubdocument::takeReplacedPicwords(int index, WParagraph& paragraph, int from, int count,
                                               const QList<PicwordKey>& old, const QList<PicwordKey>& wanted,
                                               bool letRestGo,
                                               const std::function<void(WPicword*, const PicwordKey&)>& reuse)
{
    // Fewer than this go one by one, as any other change's words.
    constexpr int kLongRun = 16;
    const auto takeEach = [&](int end) {
        for (int k = end - 1; k >= from; --k)
            if (WPicword* p = paragraph.takePicword(k))
                reuse(p, old.at(k));
    };
    if (!letRestGo || count < kLongRun || from < 0 || from + count > old.size()
        || from + count > paragraph.listPicwords().size()) {
        takeEach(from + count);
        return &paragraph;
    }
    // The words that come back, by signature: the picwords that show them
    // are taken out one by one.
    QHash<QString, int> comeBack;
    for (const PicwordKey& key : wanted)
        ++comeBack[key.signature];
    QList<int> kept;
    for (int k = from + count - 1; k >= from; --k)
        if (auto it = comeBack.find(old.at(k).signature); it != comeBack.end() && *it > 0) {
            --*it;
            kept.append(k);
        }
    if (count - kept.size() < kLongRun) {
        takeEach(from + count);
        return &paragraph;
    }
    // From the end, so that the places of those before stay as they were.
    QList<PicwordKey> rest;
    rest.reserve(count - kept.size());
    int next = 0;
    for (int k = from + count - 1; k >= from; --k) {
        if (next < kept.size() && kept.at(next) == k) {
            ++next;
            if (WPicword* p = paragraph.takePicword(k))
                reuse(p, old.at(k));
        } else {
            rest.prepend(old.at(k));
        }
    }
    // The others (taking each out of its paragraph costs a walk of the
    // paragraph's children) go in one block to the words going at the next
    // turn, tied to nothing the store or a view finds: those that stay
    // move instead, when they are fewer.
    const int n = int(rest.size());
    const auto seal = [](const QList<QPointer<WPicword>>& words, int first, int end) {
        for (int k = first; k < end && k < words.size(); ++k)
            if (WPicword* w = words.at(k)) {
                if (w->cmapIndex().parser())
                    w->untieCmapIndex();
                w->withdrawIdentifiers();
            }
    };
    if (WParagraph* made = keepOtherWordsApart(index, paragraph, from, n)) {
        seal(paragraph.listPicwords(), 0, n);
        // Its place is damaged once, as a whole; nothing hears of it again.
        if (m_synchroniser)
            disconnect(&paragraph, &WParagraph::modified, m_synchroniser->reconstructor(),
                       &WDocumentReconstructor::paragraphModified);
        if (paragraph.visible())
            paragraph.setVisible(false);
        holdParagraphUntilNextTurn(paragraph);
        return made;
    }
    WParagraph& holder = holderOfWordsGoingLater();
    const int at = int(holder.listPicwords().size());
    if (!paragraph.movePicwordsTo(from, n, holder, at)) {
        for (int k = from + n - 1; k >= from; --k)
            if (WPicword* p = paragraph.takePicword(k))
                reuse(p, rest.at(k - from));
        return &paragraph;
    }
    seal(holder.listPicwords(), at, at + n);
    return &paragraph;
}

WParagraph* WSubdocument::keepOtherWordsApart(int index, WParagraph& paragraph, int from, int count)
{
    const int tail = int(paragraph.listPicwords().size()) - from - count;
    // Only a page's body's own paragraph, the cursor elsewhere, no pictures.
    if (!m_pageBody || cursorHere() || m_paragraphs.value(index) != &paragraph || isStandIn(&paragraph) || tail < 0
        || (from + tail) * 2 >= count || !paragraph.listWrapables().isEmpty())
        return nullptr;
    WParagraph* made = newParagraph();
    // Hidden until a page layout shows it.
    made->setVisible(false);
    if (WXmlSerializer s(paragraphLayoutXml(&paragraph)); s.isValid())
        made->loadData(s);
    made->setShowSymbols(paragraph.showSymbols());
    // Nothing moved when the words cannot move (shared with another view).
    if (!paragraph.movePicwordsTo(0, 0, *made, 0) || !paragraph.movePicwordsTo(from + count, tail, *made, 0)) {
        deleteParagraph(made);
        return nullptr;
    }
    if (!paragraph.movePicwordsTo(0, from, *made, 0)) {
        made->movePicwordsTo(0, tail, paragraph, int(paragraph.listPicwords().size()));
        deleteParagraph(made);
        return nullptr;
    }
    m_paragraphs[index] = made;
    return made;
}
