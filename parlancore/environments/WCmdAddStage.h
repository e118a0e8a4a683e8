#pragma once
#include "WBorderLayout.h"

#include <QPointer>
#include <QUndoCommand>

class WEnvironment;

namespace nsCmdContainer {

// Adds a stage at a border position of an environment; undoing removes it.
// A stage that does not fit beside the one opposite is not added.
class WCmdAddStage : public QUndoCommand
{
public:
    WCmdAddStage(WEnvironment* environment, WBorderLayout::Position position, QUndoCommand* parent = nullptr);
    ~WCmdAddStage() override;

    void redo() override;
    void undo() override;
    // Whether the last redo made the stage.
    bool added() const { return m_added; }

private:
    QPointer<WEnvironment> m_environment;
    WBorderLayout::Position m_position;
    bool m_added = false;
};

} // namespace nsCmdContainer
