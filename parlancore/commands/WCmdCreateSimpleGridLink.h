#pragma once
#include "WUndoCommand.h"

#include <QString>
#include <QUuid>

class WGrid;
class WGridCell;

namespace nsCmdContainer {

// Makes a cell a link to a grid (typically one just made for it): the
// cell's actions become one link to the grid, and the grid's first cell
// becomes a "back" button leading to the cell's grid. The first redo keeps
// both grids as they were; undo puts both back exactly as kept, in their
// places in their stacks, after keeping them as the link left them (with
// the symbols that arrived meanwhile), which is what a later redo puts
// back. Needs the cell and the grid in an environment.
class WCmdCreateSimpleGridLink : public WUndoCommand
{
public:
    WCmdCreateSimpleGridLink(WGridCell* cell, WGrid* grid, QUndoCommand* parent = nullptr);
    ~WCmdCreateSimpleGridLink() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdCreateSimpleGridLink"); }

private:
    // Both grids become the copies kept (the second only when it is not
    // the first).
    void restore(const QString& firstXml, const QString& secondXml) const;

    QUuid m_cell;
    QUuid m_targetCell;
    QString m_firstXml;
    QString m_secondXml;
    QUuid m_parent;
    QUuid m_grid;
    QString m_firstAfter;
    QString m_secondAfter;
};

} // namespace nsCmdContainer
