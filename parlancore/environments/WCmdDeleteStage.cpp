/*
 * Deletes a stage by handing it to a snapshot and undoes that by bringing it back from there, with
 * m_removed linking the two.
 */
#include "WCmdDeleteStage.h"

#include "WEnvironment.h"

#include <QCoreApplication>

namespace nsCmdContainer {

WCmdDeleteStage::WCmdDeleteStage(WEnvironment* environment, WBorderLayout::Position position, QUndoCommand* parent)
    : WUndoCommand(parent), m_environment(environment), m_position(position)
{
    setText(QCoreApplication::translate("WCmdDeleteStage", "Delete stage"));
}

WCmdDeleteStage::~WCmdDeleteStage() = default;

void WCmdDeleteStage::redo()
{
    m_removed = m_environment && m_snapshot.takeAway(*m_environment, m_position);
}

void WCmdDeleteStage::undo()
{
    if (!m_environment || !m_removed)
        return;
    // Cleared so that a second undo without a redo between them does not bring the stage back
    // twice.
    m_removed = false;
    m_snapshot.bringBack(*m_environment, m_position);
}

} // namespace nsCmdContainer
