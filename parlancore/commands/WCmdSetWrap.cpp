/*
 * Sets a paragraph's word wrap, held as an int and cast to the enum when applied.
 */
#include "WCmdSetWrap.h"

#include "WParagraph.h"

namespace nsCmdSubdocument {

WCmdSetWrap::WCmdSetWrap(WParagraph* paragraph, int value) : WParagraphUndoCommand(paragraph), m_value(value)
{
    if (paragraph)
        m_old = int(paragraph->wordWrap());
    setCanMerge(false);
}

WCmdSetWrap::~WCmdSetWrap() = default;

void WCmdSetWrap::redo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    restoreCreateDetails();
    p->setWordWrap(nsParagraph::WrapType(m_value));
}

void WCmdSetWrap::undo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    // The old wrap goes back before restoreCreateDetails runs, the reverse of redo's order.
    p->setWordWrap(nsParagraph::WrapType(m_old));
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
