#pragma once
#include "WUndoCommand.h"

class WGrid;

namespace nsCmdContainer {

// The base of the commands that reshape a whole grid (tidying it, growing
// it to fit). The first redo saves the grid before reshaping it; undo puts
// that copy back in the grid's place in its stack. A grid outside a stack
// could not be put back, so the command refuses there and leaves no step.
class WCmdReshapeGrid : public WUndoCommand
{
public:
    explicit WCmdReshapeGrid(WGrid* grid);
    ~WCmdReshapeGrid() override;

    void redo() override;
    void undo() override;

protected:
    virtual void reshape(WGrid* grid) = 0;

private:
    QUuid m_grid;
    QString m_before;
};

} // namespace nsCmdContainer
