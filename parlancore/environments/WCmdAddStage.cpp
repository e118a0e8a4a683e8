#include "WCmdAddStage.h"

#include "WEnvironment.h"

#include <QCoreApplication>

namespace nsCmdContainer {

WCmdAddStage::WCmdAddStage(WEnvironment* environment, WBorderLayout::Position position, QUndoCommand* parent)
    : QUndoCommand(parent), m_environment(environment), m_position(position)
{
    setText(QCoreApplication::translate("WCmdAddStage", "Add stage"));
}

WCmdAddStage::~WCmdAddStage() = default;

void WCmdAddStage::redo()
{
    m_added = m_environment && !m_environment->stage(m_position) && m_environment->addStageWidget(m_position);
}

void WCmdAddStage::undo()
{
    if (m_environment && m_added)
        m_environment->removeStageWidget(m_position);
    m_added = false;
}

} // namespace nsCmdContainer
