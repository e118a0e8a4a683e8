#pragma once
#include "WBorderLayout.h"

#include "WStageSnapshot.h"
#include "WUndoCommand.h"

#include <QPointer>

class WEnvironment;

namespace nsCmdContainer {

// Removes the stage at a border position with everything on it; undoing
// brings it back at its size with its stage frame as it was saved.
class WCmdDeleteStage : public WUndoCommand
{
public:
    WCmdDeleteStage(WEnvironment* environment, WBorderLayout::Position position, QUndoCommand* parent = nullptr);
    ~WCmdDeleteStage() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdDeleteStage"); }

private:
    QPointer<WEnvironment> m_environment;
    WBorderLayout::Position m_position;
    WStageSnapshot m_snapshot;
    bool m_removed = false;
};

} // namespace nsCmdContainer
