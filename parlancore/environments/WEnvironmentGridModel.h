/*
 * Joins stacks to Qt's item views and to the undo system. Stacks enter through addStack, and from
 * then on their signals call the protected slots, which keep views in step. Views read through the
 * QAbstractItemModel overrides, while text edits go out through doAction.
 */
#pragma once
#include "WAbstractStackable.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPointer>

class QUndoCommand;
class WDrawableStack;

// The item model over an environment's stacks (top-level rows) and the
// grids and trays inside them (their children). A stackable's row id is
// (stack row + 1) * 1000 + its row, a stack's its row. Renaming a stackable
// or editing its notes through the model is an undoable step.
class WEnvironmentGridModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit WEnvironmentGridModel(QObject* parent = nullptr);
    ~WEnvironmentGridModel() override;

    // The stack is held by QPointer and not owned; it leaves the model when it is destroyed.
    void addStack(WDrawableStack* stack);
    QList<QPointer<WDrawableStack>> listStacks() const;
    static WExplicitUuid generateStackId(WDrawableStack* stack);
    static WExplicitUuid generateStackableId(WAbstractStackable* stackable);
    WAbstractStackable* findStackableByName(const QString& name) const;
    WAbstractStackable* findStackableById(const WStackableId& id) const;
    static WExplicitUuid stackableIdFromIndex(const QModelIndex& index);
    QModelIndex index(WDrawableStack* stack) const;
    QModelIndex index(WAbstractStackable* stackable) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Carries a new command; the constructor already connects it to the drawable services, so a
    // further receiver would get the same pointer.
    void doAction(QUndoCommand* command);

protected slots:
    void stackAboutToBeDestroyed(WDrawableStackId id);
    virtual void stackDestroyed();
    void handleStackableAdded(WStackableId id);
    void handleStackableAboutToBeRemoved(WStackableId id, int index);
    virtual void handleStackableRemoved(WStackableId id, int index);
    void handleStackableMoved(WStackableId id, int oldIndex, int newIndex);
    void handleStackableContentsChanged(WStackableId id);

protected:
    // Null for a row out of range and for a stack already deleted.
    WDrawableStack* stackAtRow(int row) const;
    WAbstractStackable* stackableAt(const QModelIndex& index) const;

private:
    // Ids in row order; holds the same ids as m_stacks.
    QList<WDrawableStackId> m_order;
    QHash<WDrawableStackId, QPointer<WDrawableStack>> m_stacks;
    // True between the begin and end of a row removal. Stacks and stackables share it, so one
    // removal is open at a time and an end without a begin is skipped.
    bool m_removingRows = false;
};
