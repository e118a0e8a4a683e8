#pragma once
#include "WEnvironmentGridModel.h"

#include <QMultiHash>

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

signals:
    void newStackable(WStackableId id);
    void signalStackDestroyed();
    void signalStackableDestroyed();

public slots:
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
