// A page body far from the screen: letting go of its words, keeping its
// break, finding a new one from kept lines, and waking when needed.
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
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableServices.h"
#include "WCmlSymbol.h"
#include "WParagraph.h"
#include "PellixGuiApp.h"
#include "WPicword.h"
#include "WText.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

// The text region's layout: making paragraphs and picwords again from the
// CML store, laying them out (on pages too), and the leading between
// paragraphs.

using namespace subdocument;

bool WSubdocument::showedPageFrom(int paragraph, int picword) const
{
    const ShownPage& last = m_shownPage;
    return !last.paragraphs.isEmpty() && last.startPicword == picword && last.paragraphs.first()
           && shownParagraphAt(paragraph) == last.paragraphs.first();
}

WParagraph* WSubdocument::shownParagraphAt(int index) const
{
    if (!m_wordsDropped)
        return m_paragraphs.value(index);
    const WSubdocument* master = masterBody();
    return master ? master->m_paragraphs.value(index).data() : nullptr;
}

bool WSubdocument::dropWords()
{
    WSubdocument* master = masterBody();
    WDocumentReconstructor* flow = m_synchroniser ? m_synchroniser->reconstructor() : nullptr;
    // Only a page whose paragraphs were laid out after every change to
    // them lets go (its break then stands for them as they are; a later
    // pass that starts it elsewhere lays it out again), and never under
    // the cursor, in a layout pass or during an edit.
    if (!m_pageBody || m_wordsDropped || !master || !flow || !showsAPage() || cursorHere()
        || flow->isReconstructing() || rangeEditInProgress() || m_committing || !inStepWithStore()
        || !master->inStepWithStore() || master->m_paragraphs.size() != m_paragraphs.size())
        return false;
    const ShownPage& page = m_shownPage;
    QList<QPointer<WParagraph>> masters;
    QList<WParagraph*> clean;
    for (int k = 0; k < page.paragraphs.size(); ++k) {
        WParagraph* own = m_paragraphs.value(page.startParagraph + k);
        WParagraph* theirs = master->m_paragraphs.value(page.startParagraph + k);
        if (!own || own != page.paragraphs.at(k) || !flow->isClean(this, own) || !theirs)
            return false;
        masters.append(theirs);
        clean.append(theirs);
    }
    // Which symbols its words had, to tell later whether symbols that
    // come for them change what the page would show.
    QList<qint64> symbols;
    symbols.reserve(masters.size());
    for (int k = 0; k < masters.size(); ++k)
        symbols.append(paragraphSymbols(page.startParagraph + k));
    for (int i = 0; i < m_paragraphs.size(); ++i)
        releaseParagraph(i);
    m_droppedSymbols = symbols;
    m_shownPage.paragraphs = masters;
    m_wordsDropped = true;
    m_wordsMadeAhead = false;
    m_droppedPageStale = false;
    m_droppedSymbolsChanged = false;
    m_wordsLookedAt = false;
    // A change to any of them (reported by the master) takes it out again.
    flow->keepClean(this, clean);
    return true;
}

qint64 WSubdocument::paragraphSymbols(int index) const
{
    const WDocumentCmlStore* store = cmlStore();
    if (!store || !store->hasDocument())
        return 0;
    const WCml& cml = store->cml();
    size_t seed = 0;
    for (const QList<int>& path : wordPaths(cml, index))
        seed = qHashMulti(seed, knownSymbols(path, cml));
    return qint64(seed);
}

void WSubdocument::droppedPageSymbolsLoaded(int paragraph)
{
    if (!m_wordsDropped || m_droppedPageStale || !m_synchroniser)
        return;
    WDocumentReconstructor* flow = m_synchroniser->reconstructor();
    const int k = paragraph - m_shownPage.startParagraph;
    const bool onPage = paragraph < 0 || (k >= 0 && k < m_shownPage.paragraphs.size());
    // Symbols that change none of its words' pictures change nothing of
    // its layout (a document read in gets its symbols paragraph by
    // paragraph, mostly the ones its words had).
    if (onPage
        && (paragraph < 0 || k >= m_droppedSymbols.size() || m_droppedSymbols.at(k) != paragraphSymbols(paragraph))) {
        // The lines this page kept for them no longer tell their heights: a
        // page that takes one of them over before this one is laid out
        // makes its words. Those of a long paragraph's other pages are
        // theirs to judge (each page is told of the symbols): forgotten
        // here, a page before this one that showed the paragraph's start,
        // with its symbols of now, found no line to break by and made all
        // its words when an edit moved it.
        const ShownPage& page = m_shownPage;
        for (int i = 0; i < page.paragraphs.size(); ++i)
            if (paragraph < 0 || i == k) {
                const bool breaksInIt = page.overflowParagraph >= 0 && page.startParagraph + i == page.overflowParagraph;
                flow->forgetLines(page.paragraphs.at(i), i == 0 ? page.startPicword : 0,
                                  breaksInIt ? page.overflowPicword : -1);
            }
        m_droppedSymbolsChanged = true;
    }
    if (!m_droppedSymbolsChanged)
        return;
    // Nothing of it is on screen: while symbols for its other paragraphs
    // are still to come (a document being read in), it is laid out once
    // when the last of them is in, not again for each.
    if (paragraph >= 0 && droppedPageAwaitsSymbols())
        return;
    m_droppedPageStale = true;
    flow->requestReconstruct();
}

bool WSubdocument::droppedPageAwaitsSymbols() const
{
    const WDocumentCmlStore* store = cmlStore();
    if (!store)
        return false;
    for (int k = 0; k < m_shownPage.paragraphs.size(); ++k)
        if (store->symbolsAwaited(m_shownPage.startParagraph + k))
            return true;
    return false;
}

bool WSubdocument::wakeWords()
{
    if (!m_wordsDropped)
        return true;
    WDocumentReconstructor* flow = m_synchroniser ? m_synchroniser->reconstructor() : nullptr;
    m_droppedPageStale = true;
    if (!flow || flow->isReconstructing())
        return false;
    flow->requestReconstruct();
    flow->reconstructNow();
    return !m_wordsDropped;
}

bool WSubdocument::makeDroppedWordsAhead(qint64 ns)
{
    if (!m_wordsDropped || m_droppedPageStale || !m_pageBody || cursorHere() || !inStepWithStore()
        || rangeEditInProgress() || m_committing)
        return true;
    // A paragraph that runs over pages is made in pieces of this many words
    // (a paragraph of a thousand words made at once took a turn of tens of
    // milliseconds), and only as far as the page shows it and a few lines
    // on: the layout that wakes the page measures the words of the line
    // after its break too, and makes more only if it goes further.
    constexpr int kWordsAPiece = 96;
    constexpr int kWordsPastTheBreak = 64;
    QElapsedTimer spent;
    spent.start();
    const ShownPage& page = m_shownPage;
    bool made = false;
    for (int k = 0; k < page.paragraphs.size(); ++k) {
        const int i = page.startParagraph + k;
        const int from = k == 0 ? page.startPicword : 0;
        const int end = i == page.overflowParagraph && page.overflowPicword >= 0
                            ? qMax(from, page.overflowPicword) + kWordsPastTheBreak
                            : std::numeric_limits<int>::max();
        for (;;) {
            const bool dormant = isDormant(i);
            // Where its words from the page's part on are still unmade.
            int next = from;
            if (!dormant) {
                const WParagraph* paragraph = m_paragraphs.value(i);
                if (!paragraph || isStandIn(paragraph) || !paragraph->mayHoldUnmadeWords())
                    break;
                const QList<QPointer<WPicword>>& words = paragraph->listPicwords();
                const int n = int(qMin<qsizetype>(words.size(), end));
                while (next < n && !(words.at(next) && words.at(next)->unmade()))
                    ++next;
                if (next >= n)
                    break;
            }
            if (made && spent.nsecsElapsed() >= ns)
                return false;
            made = true;
            const int to = end - next > kWordsAPiece ? next + kWordsAPiece : end;
            m_wordsMadeAhead = true;
            m_makingAhead = true;
            if (dormant) {
                // As the layout makes them: a paragraph taken up from the
                // middle has its words before the page's start unmade.
                const QPair<int, int> wasFrom = m_unmadeFrom;
                if (from > 0)
                    m_unmadeIn = {i, from};
                m_unmadeFrom = {i, to};
                wakeParagraph(i);
                m_unmadeFrom = wasFrom;
                m_unmadeIn = {-1, 0};
                m_makingAhead = false;
                // Left as it was (nothing to make it from): not tried again.
                if (isDormant(i))
                    break;
            } else {
                const bool any = makeUnmadeWords(i, next, to);
                m_makingAhead = false;
                if (!any)
                    break;
            }
        }
    }
    return true;
}

void WSubdocument::letWordsMadeAheadGo()
{
    if (!m_wordsDropped || !std::exchange(m_wordsMadeAhead, false))
        return;
    for (int i = 0; i < m_paragraphs.size(); ++i)
        releaseParagraph(i);
}

bool WSubdocument::droppedPageHolds(int paragraph, int picword) const
{
    if (!m_wordsDropped)
        return false;
    const ShownPage& page = m_shownPage;
    const QPair<int, int> at(paragraph, picword);
    if (at < qMakePair(page.startParagraph, page.startPicword))
        return false;
    return page.overflowParagraph < 0 || at < qMakePair(page.overflowParagraph, page.overflowPicword);
}

bool WSubdocument::aloneOnItsPage() const
{
    WDrawable* page = parentDrawable();
    if (!m_pageBody || !page)
        return false;
    for (const QPointer<WDrawable>& child : page->childDrawables())
        if (child && child != this)
            return false;
    return true;
}

void WSubdocument::forgetShownPage()
{
    // Its paragraphs are hidden and no longer claim their words, so neither
    // the screen nor the cursor finds the old text here meanwhile.
    WDocumentReconstructor* flow = m_synchroniser ? m_synchroniser->reconstructor() : nullptr;
    // A page whose words were dropped holds only the master's paragraphs
    // there, which are not its own to hide.
    const bool dropped = m_wordsDropped;
    m_wordsDropped = false;
    m_droppedPageStale = false;
    m_droppedSymbolsChanged = false;
    for (const QPointer<WParagraph>& p : std::as_const(m_shownPage.paragraphs)) {
        if (!p || dropped)
            continue;
        if (flow)
            flow->removeParagraphOverflow(p);
        if (p->visible())
            p->setVisible(false);
    }
    m_shownPage = ShownPage();
}

const WParagraph* WSubdocument::keyParagraphAt(int index) const
{
    const WSubdocument* master = masterBody();
    if (!master)
        return m_paragraphs.value(index).data();
    if (master->m_paragraphs.size() != m_paragraphs.size())
        return nullptr;
    return master->m_paragraphs.value(index).data();
}

// The break a layout with words would find, from the kept lines of the
// master's paragraphs from the start on: paragraph by paragraph as
// reconstructPage places them, line by line as WParagraph::reconstruct and
// WParagraph::overflow break them. False, leaving everything as it was,
// where a paragraph has no kept lines at the body's width, or where that
// layout would depend on more than its lines (pictures, areas to keep
// clear of, words taller than the page, a line's foot one unit below the
// page's).
bool WSubdocument::breakFromKeptLines(int startParagraph, int startPicword, int w, int& overflowParagraph,
                                      int& overflowPicword, QSet<WParagraph*>& laidOut, int& height)
{
    WDocumentReconstructor* flow = m_synchroniser ? m_synchroniser->reconstructor() : nullptr;
    const WSubdocument* master = masterBody();
    if (!flow || !master || m_droppedPageStale || !m_noGoRects.isEmpty()
        || master->m_paragraphs.size() != m_paragraphs.size() || startParagraph >= m_paragraphs.size())
        return false;
    const int available = availableHeight();
    int top = 0;
    int previousHeight = 0;
    int previousTextHeight = -1;
    int bottom = 0;
    int breakParagraph = -1;
    int breakPicword = -1;
    int i = startParagraph;
    for (; i < master->m_paragraphs.size(); ++i) {
        const WParagraph* p = master->m_paragraphs.at(i);
        const WDocumentReconstructor::KeptLines* kept = p ? flow->keptLines(p, w) : nullptr;
        if (!kept)
            return false;
        const int first = i == startParagraph ? startPicword : 0;
        if (first > 0 && first >= kept->picwords)
            return false;
        top += previousHeight;
        if (top > 0 && previousTextHeight >= 0)
            top += int(previousTextHeight * m_ipLeading * 0.05);
        const int room = available < 0 ? -1 : qMax(0, available - top);
        // The lines from `first`, as far as the layout goes: to the one
        // that crosses the room (laid out too), or to the paragraph's end.
        int y = 0;
        int h = 0;
        int over = -1;
        bool stopped = false;
        int textHeight = kept->gapTextHeight;
        for (int c = first; c < kept->picwords;) {
            const auto line = kept->lines.constFind(c);
            if (line == kept->lines.constEnd() || line->count <= 0)
                return false;
            const bool last = c + line->count == kept->picwords;
            // A picword is past the room when its foot is.
            if (room != -1 && over < 0 && y + line->height - 1 > room)
                over = c;
            y += line->height + (last ? 0 : line->leading);
            textHeight = line->textHeight;
            c += line->count;
            if (room != -1 && y - line->leading > room) {
                stopped = !last;
                break;
            }
            h = y;
        }
        // The layout stopped before a line past the room: the picwords
        // after it keep places of an earlier layout, which decide.
        if (stopped && over < 0)
            return false;
        if (textHeight < 0 && kept->picwords > 0)
            return false;
        // An empty paragraph under the page's foot goes on as well.
        if (over < 0 && room == 0 && i != startParagraph)
            over = first;
        // Words taller than the page at its top: shown there.
        if (over == first && i == startParagraph)
            return false;
        if (over >= 0 && over == first) {
            breakParagraph = i;
            breakPicword = first;
            break;
        }
        if (kept->picwords == 0 && kept->gapTextHeight < 0)
            return false;
        previousHeight = qMax(h, 1);
        previousTextHeight = kept->picwords == 0 ? kept->gapTextHeight : textHeight;
        bottom = top + previousHeight;
        if (over >= 0) {
            breakParagraph = i;
            breakPicword = over;
            break;
        }
    }
    overflowParagraph = breakParagraph;
    overflowPicword = breakPicword;
    // The paragraphs it now shows, for pageUnchanged and for the symbols
    // that may come for them; the ones it showed keep what they had.
    QHash<const WParagraph*, qint64> symbolsBefore;
    for (int k = 0; k < m_shownPage.paragraphs.size() && k < m_droppedSymbols.size(); ++k)
        symbolsBefore.insert(m_shownPage.paragraphs.at(k).data(), m_droppedSymbols.at(k));
    const int end = breakParagraph < 0 ? int(master->m_paragraphs.size()) - 1 : breakParagraph;
    QList<QPointer<WParagraph>> shown;
    QList<qint64> symbols;
    for (int k = startParagraph; k <= end; ++k) {
        WParagraph* p = master->m_paragraphs.at(k);
        shown.append(p);
        const auto known = symbolsBefore.constFind(p);
        symbols.append(known != symbolsBefore.constEnd() ? known.value() : paragraphSymbols(k));
        laidOut.insert(p);
    }
    m_shownPage.startParagraph = startParagraph;
    m_shownPage.startPicword = startPicword;
    m_shownPage.overflowParagraph = breakParagraph;
    m_shownPage.overflowPicword = breakPicword;
    m_shownPage.width = w;
    m_shownPage.available = available;
    m_shownPage.paragraphs = shown;
    m_droppedSymbols = symbols;
    height = bottom;
    if (height != m_contentsHeight) {
        m_contentsHeight = height;
        emit contentsHeightChanged(height);
    }
    return true;
}

