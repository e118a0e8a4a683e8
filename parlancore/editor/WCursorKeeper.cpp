/*
 * Holds the text cursor's position and passes formatting at the cursor on to the program-wide
 * creation details. Both newCursor overloads end in one path: drop cached lookups, optionally
 * clamp the index, store the place, optionally copy the run's style, then emit cursorMoved.
 * Geometry and subdocument queries resolve from the stored position when asked.
 */
#include "WCursorKeeper.h"

#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WText.h"

WCursorKeeper::WCursorKeeper(QObject* parent) : QObject(parent) {}

WCursorKeeper::~WCursorKeeper() = default;

WCursorKeeper* WCursorKeeper::current()
{
    // The registry is asked on each call, so a keeper provided later takes over from the shared
    // one; the shared one's position is not carried across.
    if (WCursorKeeper* provided = WServiceRegistry::get<WCursorKeeper>())
        return provided;
    static WCursorKeeper* shared = new WCursorKeeper;
    return shared;
}

void WCursorKeeper::newCursor(const WCursorPosition& position, bool makeSureCursorOk, bool skipStyleCopy)
{
    WCursorPosition p = position;
    p.clearCache();
    if (makeSureCursorOk && p.isValid()) {
        // Kept inside its paragraph: its words are counted only as far as
        // the place (a place in a long paragraph's first lines does not
        // count the whole paragraph).
        const int wanted = p.cursorParaIndex();
        int length = 0;
        const auto* region = qobject_cast<const WSubdocument*>(p.subdocument());
        if (WParagraph* para = p.paragraph(); para && para->wordsPending() && region) {
            // The master's paragraph off its page (an edit on a later page
            // puts the cursor there for the page's body to take): counted
            // without making its words.
            length = region->paragraphLengthShown(p.paraIndex());
        } else if (para) {
            // Stopping early cannot change the clamp, since length has already reached wanted.
            // With words of 5, 4 and 6, wanted 7 stops at 9 and stays 7, while wanted 20 counts 15
            // and becomes 15.
            for (const QPointer<WPicword>& w : para->listPicwords()) {
                if (length >= wanted)
                    break;
                length += WCursorPosition::picwordLength(w);
            }
        }
        p = WCursorPosition(p.subdocument(), p.paraIndex(), qBound(0, wanted, length));
    }
    m_position = p;
    if (!skipStyleCopy)
        if (WText* run = m_position.text()) {
            // Starts from a copy of the current details, so fields the run's formatting does not
            // set here keep their values.
            WCreateDetails d = WCreateDetails::current();
            const WTextFormattingInfo f = run->getFormatting();
            d.face = f.face;
            d.size = f.size;
            d.weight = f.weight;
            d.italic = f.italic;
            d.underline = f.underline;
            d.shadow = f.shadow;
            d.colour = f.colour;
            setCreateDetails(d);
        }
    // Emitted last, so listeners already see the new position and any new creation details.
    emit cursorMoved();
}

void WCursorKeeper::newCursor(WText* text, int index, bool makeSureCursorOk, bool skipStyleCopy)
{
    newCursor(WCursorPosition(text, index), makeSureCursorOk, skipStyleCopy);
}

void WCursorKeeper::clearCursor()
{
    m_position = WCursorPosition();
    emit cursorMoved();
}

WSubdocument* WCursorKeeper::cursorSubdocument() const
{
    return qobject_cast<WSubdocument*>(m_position.subdocument());
}

void WCursorKeeper::setCreateDetails(const WCreateDetails& details)
{
    WCreateDetails::current() = details;
    emit createDetailsChanged();
}

bool WCursorKeeper::cursorGeometry(QRect& rect, WDrawable*& drawable) const
{
    // Cleared first, so a false return leaves drawable null; rect is then untouched.
    drawable = nullptr;
    if (!m_position.isValid())
        return false;
    WDrawable* at = m_position.picword();
    if (!at)
        at = m_position.text();
    if (!at)
        at = m_position.paragraph();
    if (!at || at->isHidden())
        return false;
    drawable = at;
    rect = QRect(QPoint(0, 0), at->size());
    return true;
}

#include "moc_WCursorKeeper.cpp"
