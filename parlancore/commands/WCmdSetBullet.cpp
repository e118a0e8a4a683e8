/*
 * Sets the bullet in two places, the paragraph's own flag and the formatting of its first word.
 * Redo saves that formatting before changing a copy of it, and undo restores it and then the flag.
 */
#include "WCmdSetBullet.h"

#include "WCmlElementFormattingInfo.h"
#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WPicword.h"

namespace nsCmdSubdocument {

WCmdSetBullet::WCmdSetBullet(WParagraph* paragraph, bool value) : WParagraphUndoCommand(paragraph), m_value(value)
{
    if (paragraph)
        m_old = paragraph->bullet();
    setCanMerge(false);
}

WCmdSetBullet::~WCmdSetBullet() = default;

void WCmdSetBullet::redo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    restoreCreateDetails();
    p->setBullet(m_value);
    // The first word's formatting says so as well (every segment of it):
    // that is what a saved document keeps.
    WSubdocument* s = subdocument();
    const int index = s ? s->paraIndex(p) : -1;
    int first = -1;
    // Passes over null entries, bullet dots and words without an element: with a dot at 0 and a
    // word at 1, the word is taken.
    for (int k = 0; index >= 0 && k < p->listPicwords().size() && first < 0; ++k)
        if (p->listPicwords().at(k) && !p->listPicwords().at(k)->isBulletDot())
            first = s->elementOfPath(s->wordPath(index, k));
    // With no such word, the paragraph's flag alone has changed.
    if (first < 0)
        return;
    m_before = s->formattingState({first});
    if (m_before.isEmpty())
        return;
    // A copy, so m_before stays as undo needs it.
    WSubdocument::FormattingState after = m_before;
    for (auto& segment : after.first().second.segments())
        segment.data.bullet = m_value ? 1 : 0;
    s->restoreFormattingState(after);
}

void WCmdSetBullet::undo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    if (WSubdocument* s = subdocument())
        s->restoreFormattingState(m_before);
    p->setBullet(m_old);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
