#pragma once
#include "WBorderLayout.h"

#include "WStageSnapshot.h"
#include "WUndoCommand.h"

#include <QPointer>

class WEnvironment;

namespace nsCmdContainer {

// Adds a stage at a border position of an environment; undoing removes it,
// keeping a copy of its frame and size, so that redoing brings back the
// stage with whatever was put on it in between. A stage that does not fit
// beside the one opposite is not added.
class WCmdAddStage : public WUndoCommand
{
public:
    WCmdAddStage(WEnvironment* environment, WBorderLayout::Position position, QUndoCommand* parent = nullptr);
    ~WCmdAddStage() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdAddStage"); }
    // Whether the last redo made the stage.
    bool added() const { return m_added; }

private:
    QPointer<WEnvironment> m_environment;
    WBorderLayout::Position m_position;
    bool m_added = false;
    WStageSnapshot m_snapshot;
};

} // namespace nsCmdContainer
