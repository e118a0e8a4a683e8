#pragma once
#include "WUndoCommand.h"

#include <QUuid>

class WAbstractStackable;

namespace nsCmdContainer {

// The notes of a grid or tray. A command that sets the value the stackable
// already has is still a step of its own, which changes nothing.
class WCmdSetStackableNotes : public WUndoCommand
{
public:
    WCmdSetStackableNotes(WAbstractStackable* stackable, const QString& value);
    ~WCmdSetStackableNotes() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetStackableNotes"); }

private:
    void apply(const QString& value) const;

    QUuid m_stackable;
    QString m_new;
    QString m_old;
};

} // namespace nsCmdContainer
