#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;
class WTable;

namespace nsConnectors {

// What the grid structure groups share: which grid their actions would act
// on, worked out again on every change of selection, cells, text region or
// environment, and handed to the subclass to enable its actions.
class WAbstractGridConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WAbstractGridConnector();
    ~WAbstractGridConnector() override;

    void connectInterface() override;

    // The table at the text cursor: the cursor's text, picword or paragraph,
    // or the text region or one of its ancestors; null outside any table.
    static WTable* tableAtCursor();
    // The grid the actions would act on: the one selected table, or the
    // table a single selected stack shows; with nothing or several selected,
    // the table at the text cursor. Null when there is none.
    static WTable* targetTable();

public slots:
    void respondToSelectionChanged();

protected:
    virtual void setActionsEnabled(WTable* table) = 0;
};

} // namespace nsConnectors
