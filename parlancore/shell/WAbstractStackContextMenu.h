#pragma once
#include "WAbstractDrawableContextMenu.h"

class WAbstractStackable;
class WDrawableStack;
class WEnvironment;

// The context menu of a stack, for the kind of stackable it shows. The
// entries every kind offers are made here: making the shown stackable the
// environment's home, deleting it, and editing the actions and the scan
// behaviour of its selected cells.
class WAbstractStackContextMenu : public WAbstractDrawableContextMenu
{
    Q_OBJECT
public:
    WAbstractStackContextMenu(QWidget* parent, WDrawableStack* stack);
    ~WAbstractStackContextMenu() override;

    WDrawableStack* targetStack() const;

    // The kind of stackable, translated for use inside sentences, and as a
    // fixed key.
    virtual QString stackTypeName() const = 0;
    virtual QString stackTypeKey() const = 0;
    // Each returns an entry owned by the menu, or null for none.
    virtual QAction* createSetHomeAction();
    // The interface's delete, under the kind's name; none when the
    // interface has no delete.
    virtual QAction* createDeleteAction();
    // Not connected here.
    virtual QAction* createEditCellActionsAction(bool several);
    virtual QAction* createEditSwitchOnSelectionActionAction(bool several);

public slots:
    // The stack's shown stackable becomes its environment's home.
    void makeCurrentDrawableHome();

protected:
    WEnvironment* environment() const;
};
