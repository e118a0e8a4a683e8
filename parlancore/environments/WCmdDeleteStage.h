#pragma once
#include "WBorderLayout.h"

#include <QPointer>
#include <QString>
#include <QUndoCommand>

class WEnvironment;

namespace nsCmdContainer {

// Removes the stage at a border position with everything on it; undoing
// brings it back at its size with its stage frame as it was saved.
class WCmdDeleteStage : public QUndoCommand
{
public:
    WCmdDeleteStage(WEnvironment* environment, WBorderLayout::Position position, QUndoCommand* parent = nullptr);
    ~WCmdDeleteStage() override;

    void redo() override;
    void undo() override;

private:
    QPointer<WEnvironment> m_environment;
    WBorderLayout::Position m_position;
    QString m_frameXml;
    double m_percent = 0;
    bool m_removed = false;
};

} // namespace nsCmdContainer
