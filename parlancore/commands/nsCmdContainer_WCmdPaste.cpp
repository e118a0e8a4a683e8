/*
 * Supplies the drawable for the create command by reading saved XML into the container and moving
 * the result into position. Without a container or a readable drawable it gives null.
 */
#include "nsCmdContainer_WCmdPaste.h"

#include "WDrawable.h"

namespace nsCmdContainer {

WCmdPaste::WCmdPaste(const QString& xml, WDrawable* container, const QPoint& position)
    : WCmdCreate(container), m_xml(xml), m_position(position)
{
}

WCmdPaste::~WCmdPaste() = default;

WDrawable* WCmdPaste::createDrawable()
{
    WDrawable* target = container();
    if (!target)
        return nullptr;
    WDrawable* pasted = drawableFromXml(m_xml, target);
    if (pasted)
        pasted->moveTo(m_position);
    return pasted;
}

} // namespace nsCmdContainer
