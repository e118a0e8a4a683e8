#pragma once
#include "WUndoCommand.h"

#include "WExplicitUuid.h"

class WAbstractStackable;
class WCommandBox;

namespace nsCmdContainer {

// Points a cell's link at another grid or tray. Undo points it back where
// it led just before the step; a box whose go-to action is no link is left
// alone.
class WCmdChangeLinkTarget : public WUndoCommand
{
public:
    WCmdChangeLinkTarget(WCommandBox* box, WAbstractStackable* target);
    ~WCmdChangeLinkTarget() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdChangeLinkTarget"); }

    WExplicitUuid newTarget() const { return m_newTarget; }
    WExplicitUuid oldTarget() const { return m_oldTarget; }

private:
    QUuid m_box;
    WExplicitUuid m_newTarget;
    WExplicitUuid m_oldTarget;
};

} // namespace nsCmdContainer
