#include "WSubdocument.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableBufferCache.h"
#include "WDrawableServices.h"
#include "WDrawableViewport.h"
#include "WDrawableWidget.h"
#include "WScrollBar.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WQuantumContainer.h"
#include "WServiceRegistry.h"
#include "WText.h"

#include <algorithm>
#include <charconv>
#include <memory>

// The text region's cursor: moving it by key (letters, words, lines,
// pages), the highlight it extends, and finding the place under the
// pointer for clicks and drags.

using namespace subdocument;

namespace {
// A mouse drag over the text. It belongs to the document where the button
// went down, and its anchor is a place in that document (paragraph and
// character), not in one region: when the pointer goes on to another page,
// that page's region carries the same highlight on. There is one pointer,
// so one drag at most.
struct TextDrag
{
    QPointer<WDocumentSynchroniser> document;
    QPointer<WSubdocument> owner;
    int paragraph = -1;
    int character = 0;
    // The button is down and has moved.
    bool active = false;
};

TextDrag& textDrag()
{
    static TextDrag drag;
    return drag;
}

// The button went down at the cursor just placed in the region.
void pressedAt(WSubdocument* region, WDocumentSynchroniser* document)
{
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    TextDrag& drag = textDrag();
    drag.document = document;
    drag.owner = region;
    drag.paragraph = cursor.paraIndex();
    drag.character = cursor.cursorParaIndex();
    drag.active = false;
}

} // namespace

int WSubdocument::cursorParagraph() const
{
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    if (!c.isValid() || c.subdocument() != this)
        return -1;
    return c.paraIndex();
}

void WSubdocument::placeCursor(int paragraph, int character)
{
    paragraph = qBound(0, paragraph, qMax(0, int(m_paragraphs.size()) - 1));
    // A page body has no words for a paragraph another page shows: the
    // place is made in the master, which makes them when asked (and the
    // cursor then goes to the page that shows it).
    WAbstractSubdocument* region = isDormant(paragraph) ? masterBody() : this;
    WCursorKeeper::current()->newCursor(WCursorPosition(region, paragraph, character), true, true);
}

QString WSubdocument::paragraphText(int paragraph) const
{
    if (isDormant(paragraph))
        return masterBody()->paragraphText(paragraph);
    QString text;
    if (const WParagraph* p = m_paragraphs.value(paragraph))
        for (const QPointer<WPicword>& w : p->listPicwords())
            if (w)
                text += w->getAllText();
    return text;
}

QString WSubdocument::paragraphLetter(int paragraph, int index) const
{
    if (isDormant(paragraph))
        return masterBody()->paragraphLetter(paragraph, index);
    const WParagraph* p = m_paragraphs.value(paragraph);
    if (!p || index < 0)
        return QString();
    int start = 0;
    for (const QPointer<WPicword>& w : p->listPicwords()) {
        if (!w)
            continue;
        const QString& text = w->getAllText();
        if (index < start + text.size())
            return text.mid(index - start, 1);
        start += int(text.size());
    }
    return QString();
}

WDocumentRange WSubdocument::beginHighlightMove(int modifiers) const
{
    // Shift keeps the far end of the highlight as its anchor; any other
    // move drops the highlight.
    if (!(modifiers & WDrawable::ShiftPressed))
        return WDocumentRange();
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    WDocumentRange r = m_synchroniser ? m_synchroniser->documentRange() : WDocumentRange();
    if (r.isValid() && (r.start().subdocument() == this || pageRegion(r.start().subdocument()))) {
        if (r.start() == cursor)
            r.swap();
        return r;
    }
    const WCursorPosition here(const_cast<WSubdocument*>(this), cursor.paraIndex(), cursor.cursorParaIndex());
    return WDocumentRange(here, here);
}

void WSubdocument::endHighlightMove(WDocumentRange range, bool rememberColumn)
{
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    if (range.isValid()) {
        range.setEnd(WCursorPosition(this, cursor.paraIndex(), cursor.cursorParaIndex()));
        if (range.isBackwards())
            range.swap();
    }
    // A highlight that has shrunk to nothing is no highlight.
    setHighlightedRange(range.isValid() && !range.isEmpty() ? range : WDocumentRange());
    if (rememberColumn)
        setDocCoordStart();
    else if (const WText* run = WCursorKeeper::current()->cursorText())
        m_cursorY = run->relativeMatrix(this).map(QPoint(0, 0)).y();
}

void WSubdocument::moveCursor(int paragraph, int character, int modifiers, bool rememberColumn)
{
    const WDocumentRange range = beginHighlightMove(modifiers);
    placeCursor(paragraph, character);
    endHighlightMove(range, rememberColumn);
}

void WSubdocument::setDocCoordStart()
{
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    const WText* run = cursor.subdocument() == this ? cursor.text() : nullptr;
    if (!run)
        return;
    const QPoint origin = run->relativeMatrix(this).map(QPoint(0, 0));
    m_cursorX = origin.x();
    m_cursorY = origin.y();
}

void WSubdocument::processCursorLeft(int modifiers)
{
    const WCursorPosition c = WCursorKeeper::current()->cursorPosition();
    if (cursorParagraph() < 0)
        return;
    const int p = c.paraIndex();
    const int i = c.cursorParaIndex();
    if (!(modifiers & WDrawable::CtrlPressed)) {
        if (i > 0)
            moveCursor(p, i - 1, modifiers);
        else if (p > 0)
            moveCursor(p - 1, paragraphLength(p - 1), modifiers);
        return;
    }
    if (i == 0) {
        if (p > 0)
            moveCursor(p - 1, paragraphLength(p - 1), modifiers);
        return;
    }
    // To the start of this word, or of the previous one when the cursor
    // already stands at a word's start.
    const QString text = paragraphText(p);
    int j = qMin(i, int(text.size())) - 1;
    while (j > 0 && !text.at(j - 1).isSpace())
        --j;
    moveCursor(p, qMax(0, j), modifiers);
}

void WSubdocument::processCursorRight(int modifiers, bool keepStyle)
{
    const WCursorPosition c = WCursorKeeper::current()->cursorPosition();
    if (cursorParagraph() < 0)
        return;
    const int p = c.paraIndex();
    const int i = c.cursorParaIndex();
    const int length = paragraphLength(p);
    const bool last = p + 1 >= m_paragraphs.size();
    if (!(modifiers & WDrawable::CtrlPressed) && !(modifiers & WDrawable::ShiftPressed) && keepStyle) {
        // The deletion path: one place on, nothing else changes.
        WCursorPosition next;
        if (i < length)
            next = WCursorPosition(this, p, i + 1);
        else if (!last)
            next = WCursorPosition(this, p + 1, 0);
        else
            return;
        WCursorKeeper::current()->newCursor(next, true, true);
        return;
    }
    if (!(modifiers & WDrawable::CtrlPressed)) {
        if (i < length)
            moveCursor(p, i + 1, modifiers);
        else if (!last)
            moveCursor(p + 1, 0, modifiers);
        else
            moveCursor(p, i, modifiers);
        return;
    }
    if (i >= length) {
        moveCursor(last ? p : p + 1, last ? i : 0, modifiers);
        return;
    }
    // To the start of the next word.
    const QString text = paragraphText(p);
    int j = i;
    while (j < text.size() && !text.at(j).isSpace())
        ++j;
    while (j < text.size() && text.at(j).isSpace())
        ++j;
    moveCursor(p, j, modifiers);
}

void WSubdocument::processCursorHome(int modifiers)
{
    layoutIfPending();
    const int p = cursorParagraph();
    if (p < 0)
        return;
    if (modifiers & WDrawable::CtrlPressed) {
        moveCursor(0, 0, modifiers);
        return;
    }
    // The start of the cursor's line: back over the picwords of the same top.
    const WCursorPosition c = WCursorKeeper::current()->cursorPosition();
    const WParagraph* paragraph = m_paragraphs.value(p);
    int k = c.picwordIndex();
    if (!paragraph || k < 0) {
        moveCursor(p, 0, modifiers);
        return;
    }
    const QList<QPointer<WPicword>>& words = paragraph->listPicwords();
    const int top = words.at(k) ? words.at(k)->top() : 0;
    while (k > 0 && words.at(k - 1) && words.at(k - 1)->top() == top)
        --k;
    int at = 0;
    for (int n = 0; n < k; ++n)
        at += WCursorPosition::picwordLength(words.at(n));
    moveCursor(p, at, modifiers);
}

void WSubdocument::processCursorEnd(int modifiers)
{
    layoutIfPending();
    const int p = cursorParagraph();
    if (p < 0)
        return;
    if (modifiers & WDrawable::CtrlPressed) {
        const int last = int(m_paragraphs.size()) - 1;
        moveCursor(last, paragraphLength(last), modifiers);
        return;
    }
    const WCursorPosition c = WCursorKeeper::current()->cursorPosition();
    const WParagraph* paragraph = m_paragraphs.value(p);
    int k = c.picwordIndex();
    if (!paragraph || k < 0) {
        moveCursor(p, paragraphLength(p), modifiers);
        return;
    }
    const QList<QPointer<WPicword>>& words = paragraph->listPicwords();
    const int top = words.at(k) ? words.at(k)->top() : 0;
    while (k + 1 < words.size() && words.at(k + 1) && words.at(k + 1)->top() == top)
        ++k;
    int at = 0;
    for (int n = 0; n <= k; ++n)
        at += WCursorPosition::picwordLength(words.at(n));
    // The end of a line that wraps is before the space that ends it.
    if (k + 1 < words.size() && at > 0 && paragraphText(p).at(at - 1).isSpace())
        --at;
    moveCursor(p, at, modifiers);
}

bool WSubdocument::lineNeighbour(bool below, int& paragraph, int& character) const
{
    // The place on the line above or below nearest to the remembered column.
    const WCursorPosition c = WCursorKeeper::current()->cursorPosition();
    int p = c.paraIndex();
    const WParagraph* para = m_paragraphs.value(p);
    const int k = c.picwordIndex();
    if (!para || k < 0 || k >= para->listPicwords().size() || !para->listPicwords().at(k))
        return false;
    const QList<QPointer<WPicword>>* words = &para->listPicwords();
    const int top = words->at(k)->top();
    int target = -1;
    if (below) {
        for (int n = k + 1; n < words->size() && target < 0; ++n)
            if (words->at(n) && words->at(n)->top() > top)
                target = n;
        if (target < 0) {
            if (p + 1 >= m_paragraphs.size() || !m_paragraphs.at(p + 1))
                return false;
            ++p;
            words = &m_paragraphs.at(p)->listPicwords();
            target = 0;
        }
    } else {
        for (int n = k - 1; n >= 0 && target < 0; --n)
            if (words->at(n) && words->at(n)->top() < top)
                target = n;
        if (target < 0) {
            if (p == 0 || !m_paragraphs.at(p - 1))
                return false;
            --p;
            words = &m_paragraphs.at(p)->listPicwords();
            target = int(words->size()) - 1;
        }
    }
    if (target < 0 || target >= words->size() || !words->at(target))
        return false;
    // The picwords of the target line, and the one under the column.
    const int lineTop = words->at(target)->top();
    int first = target;
    while (first > 0 && words->at(first - 1) && words->at(first - 1)->top() == lineTop)
        --first;
    int last = target;
    while (last + 1 < words->size() && words->at(last + 1) && words->at(last + 1)->top() == lineTop)
        ++last;
    int chosen = last;
    for (int n = first; n <= last; ++n) {
        const WPicword* w = words->at(n);
        const WParagraph* holder = m_paragraphs.at(p);
        if (w && holder && holder->relativeMatrix(this).map(QPoint(w->geometry().right(), 0)).x() > m_cursorX) {
            chosen = n;
            break;
        }
    }
    int before = 0;
    for (int n = 0; n < chosen; ++n)
        before += WCursorPosition::picwordLength(words->at(n));
    const WPicword* w = words->at(chosen);
    int into = 0;
    for (const QPointer<WText>& run : w->listTexts()) {
        if (!run)
            continue;
        const QPoint inRun = run->inverseRelativeMatrix(this).map(QPoint(m_cursorX, 0));
        if (inRun.x() <= run->xOfIndex(run->length()) || run == w->listTexts().last()) {
            into += qBound(0, run->getIndexFromPos(QPoint(qMax(0, inRun.x()), 0)), run->length());
            break;
        }
        into += run->length();
    }
    // A line that wraps ends before its closing space.
    const int length = WCursorPosition::picwordLength(w);
    if (chosen == last && chosen + 1 < words->size() && into >= length && length > 0)
        into = length - 1;
    paragraph = p;
    character = before + qBound(0, into, length);
    return true;
}

void WSubdocument::processCursorUp(int modifiers)
{
    const int p = cursorParagraph();
    if (p < 0)
        return;
    const int i = WCursorKeeper::current()->cursorPosition().cursorParaIndex();
    if (modifiers & WDrawable::CtrlPressed) {
        moveCursor(i == 0 && p > 0 ? p - 1 : p, 0, modifiers);
        return;
    }
    WDrawableServices::current().restoreActiveQuantums();
    layoutIfPending();
    rememberColumnUnlessVertical();
    int paragraph = p;
    int character = i;
    lineNeighbour(false, paragraph, character);
    moveCursor(paragraph, character, modifiers, false);
    m_verticalAt = WCursorKeeper::current()->cursorPosition();
}

void WSubdocument::processCursorDown(int modifiers)
{
    const int p = cursorParagraph();
    if (p < 0)
        return;
    const int i = WCursorKeeper::current()->cursorPosition().cursorParaIndex();
    if (modifiers & WDrawable::CtrlPressed) {
        const bool last = p + 1 >= m_paragraphs.size();
        moveCursor(last ? p : p + 1, last ? paragraphLength(p) : 0, modifiers);
        return;
    }
    WDrawableServices::current().restoreActiveQuantums();
    layoutIfPending();
    rememberColumnUnlessVertical();
    int paragraph = p;
    int character = i;
    lineNeighbour(true, paragraph, character);
    moveCursor(paragraph, character, modifiers, false);
    m_verticalAt = WCursorKeeper::current()->cursorPosition();
}

void WSubdocument::processCursorPageMove(int modifiers, bool down)
{
    Q_UNUSED(modifiers);
    WCursorKeeper* keeper = WCursorKeeper::current();
    const WCursorPosition cursor = keeper->cursorPosition();
    const WPicword* picword = cursor.subdocument() == this ? cursor.picword() : nullptr;
    WDrawableWidget* widget = parentWidget();
    if (cursorParagraph() < 0 || !picword || !widget)
        return;
    layoutIfPending();
    rememberColumnUnlessVertical();
    const int column = m_cursorX;
    // The caret's place on the screen: its column, half-way down its word.
    const QPoint inRegion(column, picword->relativeMatrix(this).map(QPoint(0, picword->height() / 2)).y());
    const QPoint probe = widgetMatrix().map(inRegion);
    for (WDrawable* d = parentDrawable(); d; d = d->parentDrawable()) {
        if (auto* view = qobject_cast<WDrawableViewport*>(d)) {
            if (WScrollBar* bar = view->yScrollBar()) {
                if (down)
                    bar->pageDown();
                else
                    bar->pageUp();
            }
            break;
        }
    }
    // The text now under that place; where there is none (a gap between
    // pages, a picture), a little further in the direction of the move.
    QList<QPointer<WDrawable>> under;
    for (int i = 0; i < 10; ++i) {
        const QPoint at = probe + QPoint(0, (down ? 10 : -10) * i);
        under = widget->childrenFromPoint(at);
        const WDrawable* top = under.isEmpty() ? nullptr : under.last().data();
        bool inText = false;
        for (const WDrawable* d = top; d && !inText; d = d->parentDrawable())
            inText = qobject_cast<const WSubdocument*>(d) != nullptr;
        if (!inText)
            continue;
        for (const QPointer<WDrawable>& d : std::as_const(under)) {
            auto* region = qobject_cast<WSubdocument*>(d.data());
            if (!region)
                continue;
            region->m_cursorX = column;
            region->clicked(region->pointFromWidget(at), Qt::LeftButton, NoModifier);
            // Further page and line moves keep the column.
            region->m_cursorX = column;
            region->m_verticalAt = keeper->cursorPosition();
        }
        return;
    }
}

void WSubdocument::layoutIfPending()
{
    // Moves by line need the lines as they are now.
    if (m_synchroniser && m_synchroniser->reconstructor()->isPending())
        m_synchroniser->reconstructor()->reconstructNow();
}

void WSubdocument::rememberColumnUnlessVertical()
{
    // Repeated vertical moves keep the column of the first; a cursor placed
    // any other way since gives a new column, the caret's own.
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    if (m_verticalAt == c && m_verticalAt.isValid())
        return;
    if (const WText* run = c.text()) {
        const int index = qBound(0, c.cursorIndex(), run->length());
        m_cursorX = run->relativeMatrix(this).map(QPoint(run->xOfIndex(index), 0)).x();
    }
}

void WSubdocument::processCursorParaEnd()
{
    const int p = cursorParagraph();
    if (p >= 0)
        placeCursor(p, paragraphLength(p));
}

void WSubdocument::cursorIndexedPosition(int& paragraph, int& picword, int& text, int& character) const
{
    paragraph = picword = text = character = -1;
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    if (cursorParagraph() < 0 || !c.text() || !c.picword() || !c.paragraph())
        return;
    paragraph = c.paraIndex();
    picword = c.picwordIndex();
    text = c.textIndex();
    character = c.cursorIndex();
}

void WSubdocument::setCursorIndexedPosition(int paragraph, int picword, int text, int character)
{
    const WParagraph* p = m_paragraphs.value(paragraph);
    const WPicword* w = p ? p->listPicwords().value(picword) : nullptr;
    const WText* run = w ? w->listTexts().value(text) : nullptr;
    if (!run)
        return;
    WCursorKeeper::current()->newCursor(const_cast<WText*>(run), qBound(0, character, run->length()), false, true);
}

bool WSubdocument::cursorAtStart() const
{
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    return cursorParagraph() == 0 && c.cursorParaIndex() == 0;
}

bool WSubdocument::cursorAtStartOfPara() const
{
    return cursorParagraph() >= 0 && WCursorKeeper::current()->cursorPosition().cursorParaIndex() == 0;
}

bool WSubdocument::cursorAtEnd() const
{
    const int p = cursorParagraph();
    return p >= 0 && p + 1 == m_paragraphs.size()
        && WCursorKeeper::current()->cursorPosition().cursorParaIndex() >= paragraphLength(p);
}

bool WSubdocument::cursorAtEndOfPara() const
{
    const int p = cursorParagraph();
    return p >= 0 && WCursorKeeper::current()->cursorPosition().cursorParaIndex() >= paragraphLength(p);
}

QString WSubdocument::getLetterAtCursor(int before) const
{
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    const int p = cursorParagraph();
    if (p < 0)
        return QString();
    const int i = c.cursorParaIndex();
    if (before) {
        if (i > 0)
            return paragraphLetter(p, i - 1);
        return p > 0 ? QStringLiteral("return") : QString();
    }
    const QString letter = paragraphLetter(p, i);
    if (!letter.isEmpty())
        return letter;
    return p + 1 < m_paragraphs.size() ? QStringLiteral("return") : QString();
}

WParagraph* WSubdocument::getNextParagraph(WParagraph* after) const
{
    if (!after)
        return m_paragraphs.value(0);
    const int i = paraIndex(after);
    return i < 0 ? nullptr : m_paragraphs.value(i + 1);
}

WParagraph* WSubdocument::getPreviousParagraph(WParagraph* before) const
{
    if (!before)
        return m_paragraphs.isEmpty() ? nullptr : m_paragraphs.last().data();
    const int i = paraIndex(before);
    return i <= 0 ? nullptr : m_paragraphs.value(i - 1);
}

void WSubdocument::getNextPicwordInDoc(WParagraph** paragraph, WPicword** picword) const
{
    if (!paragraph || !picword || !*paragraph)
        return;
    *picword = (*paragraph)->getNextPicword(*picword);
    if (*picword)
        return;
    *paragraph = getNextParagraph(*paragraph);
    *picword = *paragraph && !(*paragraph)->listPicwords().isEmpty() ? (*paragraph)->listPicwords().first().data()
                                                                     : nullptr;
}

void WSubdocument::getPreviousPicwordInDoc(WParagraph** paragraph, WPicword** picword) const
{
    if (!paragraph || !picword || !*paragraph)
        return;
    *picword = (*paragraph)->getPreviousPicword(*picword);
    if (*picword)
        return;
    *paragraph = getPreviousParagraph(*paragraph);
    *picword = *paragraph && !(*paragraph)->listPicwords().isEmpty() ? (*paragraph)->listPicwords().last().data()
                                                                     : nullptr;
}

WText* WSubdocument::getNextText(WText* run) const
{
    const WCursorPosition at(run, 0);
    WPicword* picword = at.picword();
    WParagraph* paragraph = at.paragraph();
    if (!picword || !paragraph)
        return nullptr;
    if (WText* next = picword->getNextText(run))
        return next;
    while (true) {
        getNextPicwordInDoc(&paragraph, &picword);
        if (!picword)
            return nullptr;
        if (!picword->listTexts().isEmpty() && picword->listTexts().first())
            return picword->listTexts().first();
    }
}

bool WSubdocument::laterInDoc(WText* a, WText* b, int ia, int ib) const
{
    const WCursorPosition pa(a, ia);
    const WCursorPosition pb(b, ib);
    return !(pb < pa);
}

bool WSubdocument::lastTextInDocument(WText* run) const
{
    const WCursorPosition at(run, 0);
    const WPicword* picword = at.picword();
    const WParagraph* paragraph = at.paragraph();
    return picword && paragraph && paragraph == m_paragraphs.value(m_paragraphs.size() - 1)
        && picword == paragraph->listPicwords().last() && run == picword->listTexts().last();
}

WDocumentRange WSubdocument::completeRange() const
{
    if (m_paragraphs.isEmpty())
        return WDocumentRange();
    auto* self = const_cast<WSubdocument*>(this);
    const int last = int(m_paragraphs.size()) - 1;
    return WDocumentRange(WCursorPosition(self, 0, 0), WCursorPosition(self, last, paragraphLength(last)));
}

void WSubdocument::selectAll()
{
    const WDocumentRange all = completeRange();
    setHighlightedRange(all.isValid() && !all.isEmpty() ? all : WDocumentRange());
}

bool WSubdocument::isTextInHighlight(WText* run) const
{
    if (!isHighlight() || !run)
        return false;
    const WDocumentRange r = m_synchroniser->documentRange().normalised();
    const WCursorPosition at(run, 0);
    if (at.subdocument() != this)
        return false;
    // Runs from the highlight's start run up to and with its end run.
    const WCursorPosition runEnd(run, run->length());
    const WCursorPosition startRun(r.start().text(), 0);
    const WCursorPosition endRun(r.end().text(), 0);
    return !(at < startRun) && !(endRun < at) && !(runEnd < r.start());
}

void WSubdocument::invalidateDocumentRange(const WDocumentRange& range)
{
    if (!range.isValid())
        return;
    const WDocumentRange r = range.normalised();
    // The range is given in paragraphs and the characters before a place
    // in its paragraph, a measure the master and each page's body share: a
    // page finds its own runs under it, whichever region it was made in.
    const int startParagraph = r.start().paraIndex();
    const int endParagraph = qMin(r.end().paraIndex(), int(m_paragraphs.size()) - 1);
    // Those a range's deletion takes whole are damaged as they go.
    const WSubdocument* master = m_pageBody ? masterBody() : this;
    const QPair<int, int> going = master ? master->m_highlightGoing : QPair<int, int>(-1, -1);
    for (int p = qMax(0, startParagraph); p <= endParagraph; ++p) {
        if (p > going.first && p < going.second) {
            p = going.second - 1;
            continue;
        }
        // A paragraph whose words are pending shows none to damage.
        WParagraph* paragraph = m_paragraphs.at(p);
        if (!paragraph || paragraph->wordsPending())
            continue;
        // A range being deleted: its paragraph is laid out again there, and
        // the end paragraph on a later page holds hundreds of its words in
        // every page's body it reaches (most of them past that page). Each
        // run's buffer goes (it holds the highlight), and the repaint is asked
        // for once, as the rectangle around the shown words holding runs of
        // it: each run damaged on its own walked up its ancestors four times.
        // (While a buffer is held back for a drag, runs are damaged as ever.)
        WDrawableBufferCache* const cache = going.first >= 0 ? WServiceRegistry::get<WDrawableBufferCache>() : nullptr;
        const bool quick = cache && !paragraph->bufferProtected();
        const bool shown = quick && !paragraph->isHidden();
        if (shown)
            WDrawableServices::current().restoreActiveQuantums();
        QRect shownArea;
        const WDrawable::RepaintBatch batch(going.first >= 0 && !quick ? paragraph : nullptr);
        const int startsAt = p == startParagraph ? r.start().cursorParaIndex() : 0;
        const bool ends = p == r.end().paraIndex();
        const int endsAt = ends ? r.end().cursorParaIndex() : 0;
        const QList<QPointer<WPicword>>& picwords = paragraph->listPicwords();
        int before = 0;
        for (qsizetype k = 0; k < picwords.size(); ++k) {
            const WPicword* picword = picwords.at(k);
            if (!picword)
                continue;
            // Past the range's end nothing is in it; a word that ends by
            // its start has no run in it.
            if (ends && before >= endsAt)
                break;
            if (const int length = WCursorPosition::picwordLength(picword); before + length <= startsAt) {
                before += length;
                continue;
            }
            int inPicword = 0;
            bool inRange = false;
            for (const QPointer<WText>& run : picword->listTexts()) {
                if (!run)
                    continue;
                const int from = before + inPicword;
                const int to = from + run->length();
                inPicword += run->length();
                if (to > from && to > startsAt && (!ends || from < endsAt)) {
                    inRange = true;
                    if (quick)
                        cache->destroy(run);
                    else
                        run->damage(true);
                }
            }
            if (shown && inRange)
                if (const WQuantumContainer* place = paragraph->picwordPlace(int(k)); place && place->visible())
                    shownArea |= place->bounds();
            before += WCursorPosition::picwordLength(picword);
        }
        // (As the rectangle it is: a paragraph asked for an area on its own
        // first looks it over for its children's parts in it, all of them.)
        if (shownArea.isValid())
            paragraph->invalidate(paragraph->localMatrix().mapRect(shownArea), false, false);
    }
}

int WSubdocument::paragraphAtHeight(int y) const
{
    // The paragraph under a height: the first whose bottom lies below it,
    // else the last visible one above.
    y = qMax(0, y);
    int found = -1;
    int previousVisible = -1;
    for (int i = 0; i < m_paragraphs.size(); ++i) {
        const WParagraph* p = m_paragraphs.at(i);
        if (!p)
            continue;
        if (!p->visible()) {
            if (previousVisible >= 0)
                break;
            continue;
        }
        previousVisible = i;
        found = i;
        if (p->geometry().bottom() >= y)
            break;
    }
    return found;
}

bool WSubdocument::documentIndexFromPoint(WDrawable** run, int* index, const QPoint& point)
{
    const int i = paragraphAtHeight(point.y());
    const WParagraph* p = m_paragraphs.value(i);
    if (!p)
        return false;
    QPoint inside = p->pointFromAncestor(this, point);
    inside.setX(qMax(0, inside.x()));
    // A paragraph that goes on to the next page is found by its lines on
    // this page: a point under them is on its last line here, not on a
    // word the next page shows.
    int bottom = p->height() - 1;
    int shown = -1;
    for (const QPointer<WPicword>& w : p->listPicwords())
        if (w && w->visible())
            shown = qMax(shown, w->geometry().bottom());
    if (shown >= 0)
        bottom = qMin(bottom, shown);
    inside.setY(qBound(0, inside.y(), qMax(0, bottom)));
    int character = 0;
    WText* found = p->getNearestTextOnLine(inside, &character, -1);
    if (!found)
        return false;
    // Right of a paragraph that ends in an empty word (after a closing
    // space): that word, where typing goes on.
    const QList<QPointer<WPicword>>& words = p->listPicwords();
    const int n = int(words.size());
    if (n >= 2 && words.at(n - 1) && words.at(n - 1)->getAllText().isEmpty() && words.at(n - 2)
        && !words.at(n - 2)->listTexts().isEmpty() && found == words.at(n - 2)->listTexts().last()
        && character >= found->length() - 1 && !words.at(n - 1)->listTexts().isEmpty()
        && words.at(n - 1)->listTexts().first()) {
        found = words.at(n - 1)->listTexts().first();
        character = 0;
    }
    if (run)
        *run = found;
    if (index)
        *index = qBound(0, character, found->length());
    return true;
}

bool WSubdocument::clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    if (button != Qt::LeftButton || WDrawableServices::current().interactMode() == 0 || cellActsOnClicks())
        return false;
    WDrawable* found = nullptr;
    int index = 0;
    if (!documentIndexFromPoint(&found, &index, point))
        return false;
    auto* run = qobject_cast<WText*>(found);
    if (!run)
        return false;
    setHighlightedRange(WDocumentRange());
    WCursorKeeper::current()->newCursor(run, index, true, false);
    setDocCoordStart();
    pressedAt(this, m_synchroniser);
    Q_UNUSED(modifiers);
    return true;
}

bool WSubdocument::doubleClicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    Q_UNUSED(modifiers);
    if (WDrawableServices::current().designMode() && inGridCell())
        return false;
    // A double click on a word highlights the whole word, from the start of
    // its first run to the end of its last, with the cursor at its end.
    // The widget hands on the button it last saw go down, which the release
    // before the double click has cleared: only another button is refused.
    if ((button != Qt::LeftButton && button != Qt::NoButton) || WDrawableServices::current().interactMode() == 0)
        return true;
    WDrawable* found = nullptr;
    int index = 0;
    if (!documentIndexFromPoint(&found, &index, point))
        return true;
    auto* run = qobject_cast<WText*>(found);
    auto* word = run ? qobject_cast<WPicword*>(run->parentDrawable()) : nullptr;
    if (!word || word->listTexts().isEmpty())
        return true;
    WText* first = word->listTexts().constFirst();
    WText* last = word->listTexts().constLast();
    if (!first || !last)
        return true;
    const WDocumentRange range(first, last, 0, last->length());
    if (!range.isValid() || range.isEmpty())
        return true;
    WCursorKeeper::current()->newCursor(last, last->length(), true, false);
    setHighlightedRange(range);
    return true;
}

bool WSubdocument::textRunClicked(WText* run, int charIndex, Qt::MouseButton button, int modifiers)
{
    Q_UNUSED(modifiers);
    if (!run || button != Qt::LeftButton || WDrawableServices::current().interactMode() == 0 || cellActsOnClicks())
        return false;
    setHighlightedRange(WDocumentRange());
    WCursorKeeper::current()->newCursor(run, qBound(0, charIndex, run->length()), true, false);
    setDocCoordStart();
    pressedAt(this, m_synchroniser);
    return true;
}

bool WSubdocument::performDrag(const QPoint& point, const QPoint& startPoint, Qt::MouseButton button,
                               ModifierState modifiers)
{
    Q_UNUSED(modifiers);
    if (WDrawableServices::current().interactMode() == 0 || cellActsOnClicks())
        return false;
    TextDrag& drag = textDrag();
    bool ours = m_synchroniser && drag.owner && drag.document == m_synchroniser
                && (drag.owner == this || pageRegion(drag.owner));
    // On pages the region under the pointer carries the drag on; the others
    // (the one where the button went down among them) leave it alone,
    // instead of taking a point beyond their edge for their nearest word.
    if (onPages() && !QRect(0, 0, width(), height()).contains(point))
        return false;
    WDrawable* endRun = nullptr;
    int endIndex = 0;
    if (!documentIndexFromPoint(&endRun, &endIndex, point))
        return false;
    if (button == Qt::LeftButton && !(ours && drag.active)) {
        if (!ours) {
            // No press in this document was seen: the anchor is the text
            // under the point where the button went down.
            WDrawable* startRun = nullptr;
            int startIndex = 0;
            if (!documentIndexFromPoint(&startRun, &startIndex, startPoint) || !qobject_cast<WText*>(startRun))
                return false;
            const WCursorPosition start(qobject_cast<WText*>(startRun), startIndex);
            drag.document = m_synchroniser;
            drag.owner = this;
            drag.paragraph = start.paraIndex();
            drag.character = start.cursorParaIndex();
            ours = true;
        }
        drag.active = true;
    }
    auto* run = qobject_cast<WText*>(endRun);
    if (ours && drag.active && run) {
        const WCursorPosition end(run, endIndex);
        WDocumentRange r(WCursorPosition(this, drag.paragraph, drag.character),
                         WCursorPosition(this, end.paraIndex(), end.cursorParaIndex()));
        if (r.isBackwards())
            r.swap();
        setHighlightedRange(r.isValid() && !r.isEmpty() ? r : WDocumentRange());
    }
    if (button == Qt::NoButton && ours)
        drag.active = false;
    if (run) {
        WCursorKeeper::current()->newCursor(run, endIndex, true, true);
        return true;
    }
    return false;
}

bool WSubdocument::typingInParagraph(int paragraph) const
{
    return typedInParagraph(m_synchroniser, paragraph);
}

void WSubdocument::setTypingInParagraph(int paragraph, bool typing)
{
    if (!m_synchroniser || paragraph < 0 || typing == typedInParagraph(m_synchroniser, paragraph))
        return;
    if (!typing) {
        finishTypedWord();
        return;
    }
    holdTypedWord(m_synchroniser, paragraph);
    redrawParagraph(m_synchroniser, paragraph);
}

bool WSubdocument::onPages() const
{
    if (m_pageBody)
        return true;
    if (!m_synchroniser)
        return false;
    for (WAbstractSubdocument* view : m_synchroniser->views()) {
        const auto* region = qobject_cast<const WSubdocument*>(view);
        if (region && region != this && region->m_pageBody)
            return true;
    }
    return false;
}

bool WSubdocument::dragged(const QPoint& point, const QPoint& pressPoint, Qt::MouseButton button,
                           ModifierState modifiers)
{
    return performDrag(point, pressPoint, button, modifiers);
}
