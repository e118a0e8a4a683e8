#pragma once
#include "WAbstractStackContextMenu.h"

class WGrid;

// The context menu of a stack that shows a grid: the interface's grid
// appearance and stack actions; for the grid's selected cells, editing
// their actions, removing their pictures and their switch scanning
// behaviour and sound; making the grid home; deleting it.
class WGridStackContextMenu : public WAbstractStackContextMenu
{
    Q_OBJECT
public:
    WGridStackContextMenu(QWidget* parent, WDrawableStack* stack);
    ~WGridStackContextMenu() override;

    QString stackTypeName() const override;
    QString stackTypeKey() const override;

public slots:
    // The cell actions editor for the grid's selected cells (not modal).
    void showActionEditor();

protected:
    void buildMenu() override;

private:
    WGrid* grid() const;
};
