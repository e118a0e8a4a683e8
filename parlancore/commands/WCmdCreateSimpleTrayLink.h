#pragma once
#include "WUndoCommand.h"

#include <QString>
#include <QUuid>

class WGridCell;
class WTray;

namespace nsCmdContainer {

// Makes a tray cell a link to a tray (typically one just made for it): the
// first redo puts a new button in the target tray (of the linking button's
// size and place, else 100 x 100 at (5, 5)); the cell's actions become one
// link to the target tray and the new button a "back" button leading to the
// cell's tray. Undo puts both trays back exactly as they were before the
// first redo, after keeping them as the link left them; a later redo puts
// those back (the same button, with the same identifier).
class WCmdCreateSimpleTrayLink : public WUndoCommand
{
public:
    WCmdCreateSimpleTrayLink(WGridCell* cell, WTray* tray, QUndoCommand* parent = nullptr);
    ~WCmdCreateSimpleTrayLink() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdCreateSimpleTrayLink"); }

private:
    // Both trays become the copies kept (the second only when it is not the
    // first).
    void restore(const QString& firstXml, const QString& secondXml) const;

    QUuid m_cell;
    QUuid m_newCell;
    QString m_firstXml;
    QString m_secondXml;
    QUuid m_sourceTray;
    QUuid m_targetTray;
    QString m_newCellXml;
    QString m_firstAfter;
    QString m_secondAfter;
};

} // namespace nsCmdContainer
