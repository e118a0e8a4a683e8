/*
 * Swaps a shape between two snapshots of its points and closed flag. The constructor takes the old
 * snapshot from the live shape, so the command must be built before the shape is changed; redo()
 * and undo() both go through apply().
 */
#include "WGraphicPointsCommand.h"

#include "WDrawableFactory.h"
#include "WDrawableGraphic.h"

#include <QCoreApplication>

WGraphicPointsCommand::WGraphicPointsCommand(WDrawableGraphic* target, const QList<QPoint>& points, bool closed,
                                             QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("WGraphicPointsCommand", "move a point"), parent),
      m_target(target ? target->guid() : QUuid()), m_newPoints(points), m_newClosed(closed),
      m_oldClosed(target && target->isClosed())
{
    if (target)
        target->getGraphicPoints(m_oldPoints);
}

void WGraphicPointsCommand::apply(const QList<QPoint>& points, bool closed)
{
    // Looked up on each call, so a shape that no longer exists makes the step do nothing.
    auto* g = qobject_cast<WDrawableGraphic*>(WDrawableFactory::instance().getDrawableByGUID(m_target).data());
    if (!g)
        return;
    if (g->isClosed() != closed)
        g->setClosed(closed);
    g->setGraphicPoints(points);
}

void WGraphicPointsCommand::redo()
{
    apply(m_newPoints, m_newClosed);
}

void WGraphicPointsCommand::undo()
{
    apply(m_oldPoints, m_oldClosed);
}

bool WGraphicPointsCommand::mergeWith(const QUndoCommand* other)
{
    auto* o = dynamic_cast<const WGraphicPointsCommand*>(other);
    if (!o || o->m_target != m_target)
        return false;
    // The old snapshot stays: merging A to B with B to C undoes straight to A.
    m_newPoints = o->m_newPoints;
    m_newClosed = o->m_newClosed;
    return true;
}
