/*
 * Writes one named property through Qt's property system and can put back the value it had when
 * the command was built. The drawable is held weakly, so redo and undo do nothing once it is gone.
 */
#include "WSetDrawablePropertyCommand.h"

#include "WDrawable.h"

WSetDrawablePropertyCommand::WSetDrawablePropertyCommand(WDrawable* target, const char* property,
                                                         const QVariant& value, const QString& text,
                                                         QUndoCommand* parent)
    : QUndoCommand(text, parent), m_target(target), m_property(property), m_new(value)
{
    // Read here and not in redo(), so build the command before the property is changed.
    if (target)
        m_old = target->property(property);
}

WSetDrawablePropertyCommand::~WSetDrawablePropertyCommand() = default;

WDrawable* WSetDrawablePropertyCommand::target() const { return m_target; }

void WSetDrawablePropertyCommand::redo()
{
    if (m_target)
        m_target->setProperty(m_property.constData(), m_new);
}

void WSetDrawablePropertyCommand::undo()
{
    if (m_target)
        m_target->setProperty(m_property.constData(), m_old);
}
