#include "WCmdSetBullet.h"

#include "WParagraph.h"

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
}

void WCmdSetBullet::undo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    p->setBullet(m_old);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
