#include "WCmdChangeLinkTarget.h"

#include "WAbstractStackable.h"
#include "WCommandBox.h"
#include "WDrawableUserCommand.h"

#include <QVariant>

namespace nsCmdContainer {

namespace {
// The link actions live above this layer: they are known by their class
// name and reached through their "targetStackable" property.
QObject* linkOf(const WDrawable* found)
{
    const auto* box = qobject_cast<const WCommandBox*>(found);
    QObject* command = box ? box->gotoCommand() : nullptr;
    return command && command->inherits("nsUserCommand::WLinkCommand") ? command : nullptr;
}

QUuid targetOf(const QObject* link)
{
    return link ? link->property("targetStackable").toUuid() : QUuid();
}
} // namespace

WCmdChangeLinkTarget::WCmdChangeLinkTarget(WCommandBox* box, WAbstractStackable* target)
{
    if (box)
        m_box = box->guid();
    if (target)
        m_newTarget = target->stackableId();
    m_oldTarget = targetOf(linkOf(drawableById(m_box)));
}

WCmdChangeLinkTarget::~WCmdChangeLinkTarget() = default;

void WCmdChangeLinkTarget::redo()
{
    QObject* link = linkOf(drawableById(m_box));
    if (!link || m_newTarget.isNull())
        return;
    // Where the link leads now is what undo gives back, even when it was
    // changed since the step was made.
    m_oldTarget = targetOf(link);
    link->setProperty("targetStackable", m_newTarget.uuid());
}

void WCmdChangeLinkTarget::undo()
{
    QObject* link = linkOf(drawableById(m_box));
    if (!link || m_oldTarget.isNull())
        return;
    link->setProperty("targetStackable", m_oldTarget.uuid());
}

} // namespace nsCmdContainer
