/*
 * Sets a paragraph's indent on redo and puts back on undo the indent read when the command was
 * made; both do nothing when paragraph() gives null.
 */
#include "WCmdChangeIndent.h"

#include "WParagraph.h"

namespace nsCmdSubdocument {

WCmdChangeIndent::WCmdChangeIndent(WParagraph* paragraph, int value) : WParagraphUndoCommand(paragraph), m_value(value)
{
    if (paragraph)
        m_old = int(paragraph->indent());
    // Each indent change is to stay an undo step of its own.
    setCanMerge(false);
}

WCmdChangeIndent::~WCmdChangeIndent() = default;

void WCmdChangeIndent::redo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    restoreCreateDetails();
    p->setIndent(int(m_value));
}

void WCmdChangeIndent::undo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    p->setIndent(int(m_old));
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
