/*
 * Sets a paragraph's graphic alignment, held as a plain int and cast back to the enum when
 * applied, so value must be one of the enum's numbers.
 */
#include "WCmdSetGraphicAlign.h"

#include "WParagraph.h"

namespace nsCmdSubdocument {

WCmdSetGraphicAlign::WCmdSetGraphicAlign(WParagraph* paragraph, int value) : WParagraphUndoCommand(paragraph), m_value(value)
{
    if (paragraph)
        m_old = int(paragraph->graphicAlign());
    setCanMerge(false);
}

WCmdSetGraphicAlign::~WCmdSetGraphicAlign() = default;

void WCmdSetGraphicAlign::redo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    restoreCreateDetails();
    p->setGraphicAlign(nsParagraph::AlignGraphics(m_value));
}

void WCmdSetGraphicAlign::undo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    // Undo takes redo's two steps in reverse order.
    p->setGraphicAlign(nsParagraph::AlignGraphics(m_old));
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
