/*
 * Converts between drawables with offsets and the pair of cursor positions that a range stores.
 * place() turns a picword or run into a position and notes which kind it was in m_picwordEnds; the
 * getters read that one flag to answer in the same form for both ends. Comparisons and containment
 * work on the positions alone, after normalised() has put them in document order.
 */
#include "WDocumentRange.h"

#include "WAbstractSubdocument.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"

#include <utility>

WDocumentRange::WDocumentRange(const WCursorPosition& start, const WCursorPosition& end)
    : m_start(start), m_end(end)
{
}

// The flag is shared, so the kind of the end drawable, placed last, decides how both ends are read
// back.
WDocumentRange::WDocumentRange(WDrawable* startDrawable, WDrawable* endDrawable, int startIndex, int endIndex)
{
    m_start = place(startDrawable, startIndex, &m_picwordEnds);
    m_end = place(endDrawable, endIndex, &m_picwordEnds);
}

// For a picword, walks its runs and takes off the length of each one passed. With runs of 3 and 4
// characters, index 5 becomes offset 2 in the second run, while index 3 stays at the end of the
// first. A null or other drawable gives an unset position and leaves the flag alone.
WCursorPosition WDocumentRange::place(WDrawable* drawable, int index, bool* picwordEnd)
{
    if (auto* picword = qobject_cast<WPicword*>(drawable)) {
        WText* run = picword->getText(0);
        while (run && run->length() < index) {
            WText* next = picword->getNextText(run);
            if (!next)
                break;
            index -= run->length();
            run = next;
        }
        *picwordEnd = true;
        return run ? WCursorPosition(run, index) : WCursorPosition();
    }
    if (auto* text = qobject_cast<WText*>(drawable)) {
        *picwordEnd = false;
        return WCursorPosition(text, index);
    }
    return WCursorPosition();
}

WDrawable* WDocumentRange::startDrawable() const
{
    // The cast gives both branches of the conditional a common type.
    return m_picwordEnds ? static_cast<WDrawable*>(m_start.picword()) : m_start.text();
}

WDrawable* WDocumentRange::endDrawable() const
{
    return m_picwordEnds ? static_cast<WDrawable*>(m_end.picword()) : m_end.text();
}

int WDocumentRange::startIndex() const
{
    return m_picwordEnds ? m_start.indexIntoPicword() : m_start.cursorIndex();
}

int WDocumentRange::endIndex() const
{
    return m_picwordEnds ? m_end.indexIntoPicword() : m_end.cursorIndex();
}

void WDocumentRange::setStartDrawable(WDrawable* drawable, int index)
{
    m_start = place(drawable, index, &m_picwordEnds);
}

void WDocumentRange::setEndDrawable(WDrawable* drawable, int index)
{
    m_end = place(drawable, index, &m_picwordEnds);
}

void WDocumentRange::swap()
{
    std::swap(m_start, m_end);
}

WDocumentRange WDocumentRange::normalised() const
{
    WDocumentRange r(*this);
    if (r.isBackwards())
        r.swap();
    return r;
}

bool WDocumentRange::containsDrawable(const WDrawable* drawable) const
{
    if (!drawable || !isValid())
        return false;
    const WDocumentRange r = normalised();
    // The drawable's extent as positions: from its first to its last character.
    const WText* first = qobject_cast<const WText*>(drawable);
    int length = first ? first->length() : 0;
    if (auto* picword = qobject_cast<const WPicword*>(drawable)) {
        first = picword->getText(0);
        length = WCursorPosition::picwordLength(picword);
    }
    if (!first)
        return false;
    const WCursorPosition from(first, 0);
    if (!from.isValid() || from.subdocument() != r.start().subdocument())
        return false;
    // The comparisons below are strict: a run covering characters 5 to 8 is not contained in a
    // range that ends at 5 or starts at 8.
    const WCursorPosition to(from.subdocument(), from.paraIndex(), from.cursorParaIndex() + length);
    // Overlap of [from, to) with [start, end).
    return from < r.end() && r.start() < to;
}

void WDocumentRange::refreshCachedCursor()
{
    m_start.clearCache();
    m_end.clearCache();
}
