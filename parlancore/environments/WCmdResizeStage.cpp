/*
 * Resizes a stage by percentage: redo notes the current size before applying the new one, and undo
 * applies the noted size through the same path.
 */
#include "WCmdResizeStage.h"

#include "WEnvironment.h"
#include "WStage.h"

#include <QCoreApplication>

namespace nsCmdContainer {

WCmdResizeStage::WCmdResizeStage(WEnvironment* environment, WBorderLayout::Position position, double percent,
                                 QUndoCommand* parent)
    : WUndoCommand(parent), m_environment(environment), m_position(position), m_new(percent)
{
    setText(QCoreApplication::translate("WCmdResizeStage", "Resize stage"));
}

WCmdResizeStage::~WCmdResizeStage() = default;

void WCmdResizeStage::apply(double percent)
{
    WStage* stage = m_environment ? m_environment->stage(m_position) : nullptr;
    // Also covers undo when no size was noted, since m_old starts at -1.
    if (!stage || percent <= 0)
        return;
    stage->resizeTo(percent, false);
    emit m_environment->sizeChanged();
}

void WCmdResizeStage::redo()
{
    // Read at each redo, not in the constructor, so undo returns to the size just before this
    // step.
    if (WStage* stage = m_environment ? m_environment->stage(m_position) : nullptr)
        m_old = stage->percentSize();
    apply(m_new);
}

void WCmdResizeStage::undo() { apply(m_old); }

} // namespace nsCmdContainer
