#pragma once
#include "WEnvironmentGridModel.h"

#include <QMultiHash>

class WGrid;
class WGridCell;
class WSubdocument;

// The registry of an environment's stacks and stackables (its item model)
// and of the links that lead to stackables: which link commands point at
// which grid or tray. Links whose target has gone are removed with it, so
// a cell never leads to a stackable that no longer exists. Stackable names
// are unique within the store.
class WStackStore : public WEnvironmentGridModel
{
    Q_OBJECT
public:
    explicit WStackStore(QObject* parent = nullptr);
    ~WStackStore() override;

    void registerGridLink(const WStackableId& target, QObject* linkCommand);
    void unregisterGridLink(const WStackableId& target, QObject* linkCommand);
    QList<QPointer<QObject>> getLinksTo(const WStackableId& target) const;
    // True when the name may be given to the stackable; a clash is shown
    // to the user (unless quiet) and refused.
    bool validateStackableName(const QString& name, const WAbstractStackable* stackable, bool quiet = false) const;
    // Deletes the links whose target no longer exists.
    void cleanLinkRegistry();
    // The link actions of this environment's cells that lead to the
    // target: the registered ones and any others its cells hold.
    QList<WDrawable*> linksLeadingTo(const WStackableId& target) const;
    // A cell's subdocument shows the one word "back" (with its fixed
    // concept), as the cell that leads back to where a link came from.
    static void setContentsForBackButton(WSubdocument* subdocument);

signals:
    void newStackable(WStackableId id);
    void signalStackDestroyed();
    void signalStackableDestroyed();

public slots:
    // The cell's actions become one link to the grid, and the grid's first
    // cell leads back to the cell's grid; false (nothing done) when the
    // cell lies in no grid.
    bool insertSimpleGridLink(WGridCell& fromCell, WGrid& toGrid);
    // The same between the trays that hold the two cells; false when either
    // lies in no tray.
    bool insertSimpleFrameLink(WGridCell& fromCell, WGridCell& toCell);
    // Every stack shows its first stackable, the home stackable's stack
    // the home stackable.
    void resetStacks();
    void checkRowsInserted(const QModelIndex& parentIndex, int startIndex, int endIndex);
    void handleStackableRemoved(WStackableId id, int index) override;

protected slots:
    void stackDestroyed() override;

private:
    QMultiHash<WStackableId, QPointer<QObject>> m_links;
};
