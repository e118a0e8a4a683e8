#pragma once
#include "nsCmdContainer_WCmdDelete.h"

#include <QString>
#include <QUuid>

class WDrawableStack;

namespace nsCmdContainer {

// Deletes the grid or tray a stack shows. When it is the stack's only one
// the whole stack goes (and comes back on undo); otherwise just that grid
// or tray is taken out, and undo puts it back at its old place.
class WCmdDeleteFromStack : public WCmdDelete
{
public:
    explicit WCmdDeleteFromStack(WDrawableStack* stack, QUndoCommand* parent = nullptr);
    ~WCmdDeleteFromStack() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdDeleteFromStack"); }

private:
    QUuid m_current;
    QUuid m_stack;
    bool m_lastItem = false;
    QString m_stackableXml;
    int m_index = -1;
};

} // namespace nsCmdContainer
