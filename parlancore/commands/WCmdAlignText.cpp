/*
 * Sets a paragraph's alignment and puts the former one back; both steps do nothing once the
 * paragraph can't be found.
 */
#include "WCmdAlignText.h"

#include "WParagraph.h"

namespace nsCmdSubdocument {

WCmdAlignText::WCmdAlignText(WParagraph* paragraph, int value) : WParagraphUndoCommand(paragraph), m_value(value)
{
    // The old value is read here, so the command must be built before the alignment changes.
    if (paragraph)
        m_old = int(paragraph->align());
    setCanMerge(false);
}

WCmdAlignText::~WCmdAlignText() = default;

void WCmdAlignText::redo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    restoreCreateDetails();
    p->setAlign(nsParagraph::AlignType(m_value));
}

void WCmdAlignText::undo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    p->setAlign(nsParagraph::AlignType(m_old));
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
