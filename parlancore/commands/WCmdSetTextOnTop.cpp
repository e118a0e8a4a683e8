/*
 * Sets a paragraph's text-on-top flag, reading the old setting at each redo and not when built.
 */
#include "WCmdSetTextOnTop.h"

#include "WParagraph.h"

namespace nsCmdSubdocument {

WCmdSetTextOnTop::WCmdSetTextOnTop(WParagraph* paragraph, bool textOnTop)
    : WParagraphUndoCommand(paragraph), m_textOnTop(textOnTop)
{
    setCanMerge(false);
}

WCmdSetTextOnTop::~WCmdSetTextOnTop() = default;

void WCmdSetTextOnTop::redo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    restoreCreateDetails();
    m_old = p->textOnTop();
    m_done = true;
    p->setTextOnTop(m_textOnTop);
}

void WCmdSetTextOnTop::undo()
{
    WParagraph* p = paragraph();
    // Until a redo has run, m_old is a mere default and must not be applied.
    if (!p || !m_done)
        return;
    p->setTextOnTop(m_old);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
