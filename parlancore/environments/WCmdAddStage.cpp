/*
 * Adds a stage through a snapshot: redo brings it in if the position is free, and undo hands it
 * back to the snapshot.
 */
#include "WCmdAddStage.h"

#include "WEnvironment.h"

#include <QCoreApplication>

namespace nsCmdContainer {

WCmdAddStage::WCmdAddStage(WEnvironment* environment, WBorderLayout::Position position, QUndoCommand* parent)
    : WUndoCommand(parent), m_environment(environment), m_position(position)
{
    setText(QCoreApplication::translate("WCmdAddStage", "Add stage"));
}

WCmdAddStage::~WCmdAddStage() = default;

void WCmdAddStage::redo()
{
    // Cleared first, so that a redo that adds nothing leaves undo nothing to take away, such as a
    // stage that was already there.
    m_added = false;
    if (!m_environment || m_environment->stage(m_position))
        return;
    // A stage taken away by undo comes back as it was.
    m_added = m_snapshot.bringBack(*m_environment, m_position) != nullptr;
}

void WCmdAddStage::undo()
{
    const bool added = m_added;
    m_added = false;
    if (m_environment && added)
        m_snapshot.takeAway(*m_environment, m_position);
}

} // namespace nsCmdContainer
