#include "WSubdocument.h"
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

#include <algorithm>
#include <charconv>
#include <memory>

// Deletion: Backspace and Delete (joining words and paragraphs), and
// deleting a range.

using namespace subdocument;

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
    const std::unique_ptr<WCmlParser> working =
        joinsParagraphs ? std::make_unique<WCmlParser>(store->cml()) : std::make_unique<WCmlParser>();
    if (!joinsParagraphs)
        copyParagraphInto(*working, store->cml(), p);
    WCmlParser& local = *working;
    const WCml& cml = local.cml();
    const QList<int> path = wordPath(p, k);
    WCmlCMap* word = wordAt(cml, path);
    if (!word)
        return;
    // Taking letters off the paragraph's last word (or the space after it)
    // is typing it.
    if (!m_retexting && !joinsParagraphs) {
        const QList<QList<int>> words = wordPaths(cml, p);
        if (!words.isEmpty() && words.last() == path)
            holdTypedWord(m_synchroniser, p);
    }
    processCursorLeft();
    const WCursorPosition after = keeper->cursorPosition();

    int limitParagraph = p;
    int limitSentence = path.at(1);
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
            else if (p > 0)
                left = wordPath(p - 1, int(m_keys.value(p - 1).size()) - 1);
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
                while (!rightParagraph->sentences().isEmpty())
                    leftParagraph->sentences().append(rightParagraph->sentences().takeAt(0));
                delete const_cast<WCml&>(cml).body().elements().takeAt(right.at(0));
                m_paragraphChangeAt = right.at(0);
                limitParagraph = -1;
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
    commit(local, limitParagraph, limitParagraph < 0 ? -1 : limitSentence);
    keeper->newCursor(WCursorPosition(this, after.paraIndex(), after.cursorParaIndex()), true, true);
    if (!m_retexting)
        symbolise(after.paraIndex());
}

bool WSubdocument::deleteRange(const WDocumentRange& given)
{
    if (!given.isValid() || (given.start().subdocument() != this && !pageRegion(given.start().subdocument())))
        return false;
    // On the pages of a document the master deletes, which has every word
    // the range covers, whichever page shows them.
    if (WSubdocument* master = m_pageBody ? masterBody() : nullptr)
        return master->deleteRange(given);
    // The cursor stays here while the range goes (the page maker would
    // take it to the page showing each place between the steps).
    ++m_rangeEdits;
    const auto done = qScopeGuard([this] { --m_rangeEdits; });
    const WDocumentRange range = given.normalised();
    setHighlightedRange(WDocumentRange());
    WDocumentCmlStore* store = cmlStore();
    if (!store)
        return false;
    // Deleting character by character from the end keeps every rule of
    // joining words and paragraphs in one place.
    WCursorKeeper* keeper = WCursorKeeper::current();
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
