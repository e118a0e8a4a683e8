/*
 * Holds the rectangle or the angle of a drawable from before and after a change and sets one or
 * the other on undo and redo. The old value is read in the constructor, so the command has to be
 * built before the drawable changes. Both directions look the drawable up by identifier again, and
 * do nothing when none is found.
 */
#include "WDrawableGeometryCommand.h"

#include "WDrawable.h"
#include "WDrawableFactory.h"

#include <QCoreApplication>

WDrawableGeometryCommand::WDrawableGeometryCommand(WDrawable* target, const QRect& geometry, QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("WDrawableGeometryCommand", "change size or place"), parent),
      m_target(target ? target->guid() : QUuid()), m_isAngle(false),
      m_oldGeometry(target ? target->geometry() : QRect()), m_newGeometry(geometry)
{
}

WDrawableGeometryCommand::WDrawableGeometryCommand(WDrawable* target, double angle, QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("WDrawableGeometryCommand", "rotate"), parent),
      m_target(target ? target->guid() : QUuid()), m_isAngle(true), m_oldAngle(target ? target->angle() : 0),
      m_newAngle(angle)
{
}

void WDrawableGeometryCommand::redo()
{
    WDrawable* d = WDrawableFactory::instance().getDrawableByGUID(m_target);
    if (!d)
        return;
    if (m_isAngle)
        d->setAngle(m_newAngle);
    else
        d->setGeometry(m_newGeometry);
}

void WDrawableGeometryCommand::undo()
{
    WDrawable* d = WDrawableFactory::instance().getDrawableByGUID(m_target);
    if (!d)
        return;
    if (m_isAngle)
        d->setAngle(m_oldAngle);
    else
        d->setGeometry(m_oldGeometry);
}

int WDrawableGeometryCommand::id() const
{
    // Arbitrary ids of the two kinds, apart from other command classes'.
    return m_isAngle ? 0x57440002 : 0x57440001;
}

bool WDrawableGeometryCommand::mergeWith(const QUndoCommand* other)
{
    auto* o = dynamic_cast<const WDrawableGeometryCommand*>(other);
    if (!o || o->m_target != m_target || o->m_isAngle != m_isAngle)
        return false;
    // The old values stay those of this earlier command: a move from x 0 to 5 merged with one from
    // 5 to 9 undoes straight to 0.
    m_newGeometry = o->m_newGeometry;
    m_newAngle = o->m_newAngle;
    return true;
}
