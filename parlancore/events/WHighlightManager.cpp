/*
 * Reads, cuts up, clears and drags out the text highlight, which itself lives in a region's
 * synchroniser. Reading takes the synchroniser's range and splits it wherever the formatting of
 * neighbouring runs differs. A drag goes through startDrag, updateDrag and endDrag in that order,
 * and the synchroniser's change signal is passed on only between the first and the last of these.
 */
#include "WHighlightManager.h"
#include "WServiceRegistry.h"

#include "WAbstractSubdocument.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"

#include "PellixGuiApp.h"

WHighlightManager* WHighlightManager::mgr()
{
    return WServiceRegistry::get<WHighlightManager>();
}

WHighlightManager::WHighlightManager(QObject* parent) : QObject(parent) {}

WHighlightManager::~WHighlightManager() = default;

QList<WDocumentRange> WHighlightManager::getHighlight(WAbstractSubdocument* subdocument) const
{
    if (!subdocument) {
        const WCursorManager* cursor = WCursorManager::mgr();
        if (!cursor || !cursor->cursorPosition().isValid())
            return {};
        subdocument = cursor->cursorSubdocument();
    }
    auto* text = qobject_cast<WSubdocument*>(subdocument);
    // A region of another kind fails the cast and is treated like one without a highlight.
    if (!text || !text->isHighlight() || !text->synchroniser())
        return {};
    return splitRange(text->synchroniser()->documentRange());
}

namespace {
// One run of text with its place in its paragraph.
struct HighlightRun
{
    int paragraph;
    int from;
    int to;
    WText* text;
    WPicword* picword;
};

// The font belongs to the run, while symbol height and the two display modes belong to its
// picword, so both are compared.
bool formattingDiffers(const HighlightRun& a, const HighlightRun& b)
{
    return !a.text->fontSame(b.text) || a.picword->symbolHeight() != b.picword->symbolHeight()
           || a.picword->showColour() != b.picword->showColour()
           || a.picword->showSymbols() != b.picword->showSymbols();
}
} // namespace

QList<WDocumentRange> WHighlightManager::splitRange(const WDocumentRange& range)
{
    if (!range.isValid() || range.isEmpty())
        return {};
    // Puts the earlier position first, since the loops below only run forwards.
    const WDocumentRange r = range.normalised();
    const WCursorPosition& start = r.start();
    const WCursorPosition& end = r.end();
    WAbstractSubdocument* subdocument = start.subdocument();
    // Paragraph indices mean something only within one region, so a range across two regions gives
    // no pieces.
    if (!subdocument || subdocument != end.subdocument())
        return {};
    const QList<WParagraph*> paragraphs = subdocument->listParagraphs();

    // The runs that lie, at least partly, inside the range; a range that
    // ends at the start of a word takes nothing of that word.
    QList<HighlightRun> runs;
    for (int p = start.paraIndex(); p <= end.paraIndex() && p < paragraphs.size(); ++p) {
        const WParagraph* paragraph = paragraphs.at(p);
        if (!paragraph)
            continue;
        int before = 0;
        for (const QPointer<WPicword>& picword : paragraph->listPicwords()) {
            if (!picword)
                continue;
            int inPicword = 0;
            for (const QPointer<WText>& text : picword->listTexts()) {
                if (!text)
                    continue;
                // Offsets count from the start of the paragraph, as cursorParaIndex does in the
                // comparisons below.
                const int from = before + inPicword;
                const int to = from + text->length();
                inPicword += text->length();
                if (to == from)
                    continue;
                // With a start at 5, a run from 0 to 5 is left out and one from 5 to 9 is kept.
                // With an end at 9, a run from 9 to 12 is left out.
                if (p == start.paraIndex() && to <= start.cursorParaIndex())
                    continue;
                if (p == end.paraIndex() && from >= end.cursorParaIndex())
                    continue;
                runs.append({p, from, to, text, picword});
            }
            before += WCursorPosition::picwordLength(picword);
        }
    }
    if (runs.isEmpty())
        return {};

    QList<WDocumentRange> pieces;
    WCursorPosition pieceStart = start;
    // A piece is closed at each change of formatting. For a range from 2 to 11 over runs 0-4
    // plain, 4-9 bold and 9-12 plain, the loop adds 2-4 and 4-9, and the code after it adds 9-11.
    // The outer pieces keep the range's own ends rather than the ends of their runs.
    for (int i = 1; i < runs.size(); ++i) {
        const HighlightRun& t = runs.at(i - 1);
        const HighlightRun& n = runs.at(i);
        if (!formattingDiffers(t, n))
            continue;
        pieces.append(WDocumentRange(pieceStart, WCursorPosition(subdocument, t.paragraph, t.to)));
        pieceStart = WCursorPosition(subdocument, n.paragraph, n.from);
    }
    // A range that ends at the start of a paragraph ends with the last word
    // of the one before.
    const HighlightRun& last = runs.last();
    // If the range ends at character 0 of paragraph 3 and the last run kept ends at 8 in paragraph
    // 2, the final piece ends at 8 in paragraph 2.
    const WCursorPosition pieceEnd = last.paragraph == end.paraIndex()
                                         ? end
                                         : WCursorPosition(subdocument, last.paragraph, last.to);
    pieces.append(WDocumentRange(pieceStart, pieceEnd));
    return pieces;
}

void WHighlightManager::clearHighlight()
{
    const WCursorManager* cursor = WCursorManager::mgr();
    if (!cursor || !cursor->cursorPosition().isValid())
        return;
    WSubdocument* text = cursor->cursorSubdocument();
    // Setting a default range is what removes the highlight; only the region at the cursor is
    // affected.
    if (text && text->synchroniser())
        text->synchroniser()->setDocumentRange(WDocumentRange());
}

void WHighlightManager::startDrag(WDocumentSynchroniser* synchroniser, WDrawable* drawable, int index)
{
    // A drag that was never ended may still be connected; without this the old synchroniser's
    // changes would be passed on as well.
    if (m_synchroniser)
        disconnect(m_synchroniser, &WDocumentSynchroniser::highlightChanged, this,
                   &WHighlightManager::highlightChanged);
    m_synchroniser = synchroniser;
    m_dragStart = drawable;
    m_dragStartIndex = index;
    m_dragEnd = nullptr;
    m_dragEndIndex = 0;
    if (synchroniser)
        connect(synchroniser, &WDocumentSynchroniser::highlightChanged, this, &WHighlightManager::highlightChanged,
                Qt::UniqueConnection);
}

void WHighlightManager::updateDrag(WDrawable* drawable, int index)
{
    if (!drawable || !m_dragStart)
        return;
    m_dragEnd = drawable;
    m_dragEndIndex = index;
    // Built anew from the fixed start at every update, so the pointer may cross it: a drag begun
    // at 5 and now at 2 in the same run is backwards, and the swap makes it 2 to 5.
    WDocumentRange range(m_dragStart, m_dragEnd, m_dragStartIndex, m_dragEndIndex);
    if (range.isBackwards())
        range.swap();
    if (m_synchroniser)
        m_synchroniser->setDocumentRange(range);
}

void WHighlightManager::endDrag()
{
    // Only the link and the drag state are dropped; the synchroniser keeps the range it was last
    // given.
    if (m_synchroniser)
        disconnect(m_synchroniser, &WDocumentSynchroniser::highlightChanged, this,
                   &WHighlightManager::highlightChanged);
    m_dragStartIndex = 0;
    m_dragEndIndex = 0;
    m_dragStart = nullptr;
    m_dragEnd = nullptr;
    m_synchroniser = nullptr;
}

// The meta-object code of this class, compiled with it.
#include "moc_WHighlightManager.cpp"
