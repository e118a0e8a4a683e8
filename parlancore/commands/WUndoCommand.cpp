#include "WUndoCommand.h"

#include <QStringList>

WUndoCommand::WUndoCommand(QUndoCommand* parent) : QUndoCommand(parent) {}

WUndoCommand::~WUndoCommand() = default;

void WUndoCommand::setCanMerge(bool on)
{
    m_canMerge = on;
    m_id = on ? commandId(className()) : -1;
}

int WUndoCommand::commandId(const QString& className)
{
    static QStringList names;
    int id = int(names.indexOf(className));
    if (id < 0) {
        names.append(className);
        id = int(names.size()) - 1;
    }
    return id;
}
