/*
 * Presents the stacks of an environment and the stackables inside them to Qt views as a two-level
 * tree. m_order gives the top-level rows and m_stacks finds a stack by its id, so addStack and
 * stackDestroyed change both together. An index carries an internal id that encodes its level and
 * rows; parent() decodes it, and data() and setData() reach the stackable through it. The signals
 * of an added stack drive the slots, which announce inserted, removed, moved or changed rows.
 * Edits leave as undo commands through doAction, which hands them to the drawable services.
 */
#include "WEnvironmentGridModel.h"

#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WUuidGenerator.h"

#include <QUndoCommand>

namespace {
// Splits internal ids by level: below 1000 the id is a stack's row, from 1000 up it belongs to a
// stackable. The remainder by 1000 is the stackable's row, so rows must stay below 1000 for an id
// to decode to the right stack.
constexpr quintptr stackableIdBase = 1000;

// Renames a stackable or changes its notes, and back.
class WStackableTextCommand : public QUndoCommand
{
public:
    WStackableTextCommand(WAbstractStackable* stackable, const QString& text, bool notes)
        : m_stackable(stackable), m_new(text), m_notes(notes)
    {
        // The old text is read here, before the first redo overwrites it. With the name "A" and
        // the new text "B", redo sets "B" and undo sets "A" again.
        if (stackable)
            m_old = notes ? stackable->notes() : stackable->displayName();
    }
    void redo() override { apply(m_new); }
    void undo() override { apply(m_old); }

private:
    void apply(const QString& text)
    {
        // A command kept in an undo history can outlive its stackable; the QPointer is then null
        // and both redo and undo do nothing.
        if (!m_stackable)
            return;
        if (m_notes)
            m_stackable->setNotes(text);
        else
            m_stackable->setDisplayName(text);
    }
    QPointer<WAbstractStackable> m_stackable;
    QString m_old;
    QString m_new;
    bool m_notes;
};
} // namespace

WEnvironmentGridModel::WEnvironmentGridModel(QObject* parent) : QAbstractItemModel(parent)
{
    // Emitter and receiver are the same object, so on the model's own thread the lambda runs
    // inside the emit: setData has handed the command over before it emits dataChanged.
    connect(this, &WEnvironmentGridModel::doAction, this,
            [](QUndoCommand* c) { WDrawableServices::current().action(c); });
}

WEnvironmentGridModel::~WEnvironmentGridModel()
{
    // The list and hash go away with this object, so the stacks are cut off first and no later
    // signal of theirs can reach a slot that reads them. Stacks already deleted are null here.
    for (const QPointer<WDrawableStack>& s : std::as_const(m_stacks)) {
        if (s)
            disconnect(s, nullptr, this, nullptr);
    }
}

void WEnvironmentGridModel::addStack(WDrawableStack* stack)
{
    // The id is the key in both containers, so a stack needs its final id before it is added. A
    // second stack with the same id is ignored.
    if (!stack || m_stacks.contains(stack->stackId()))
        return;
    const WDrawableStackId id = stack->stackId();
    const int n = int(m_order.size());
    // Views must hear of the new row before the containers grow. With two stacks present n is 2,
    // and the new one becomes row 2.
    beginInsertRows(QModelIndex(), n, n);
    m_order.append(id);
    m_stacks.insert(id, stack);
    // Two signals frame the end of a stack. The first comes while its id can still be matched to a
    // row and opens the removal; at destroyed() its QPointer is already null, which is how
    // stackDestroyed finds the entry to drop.
    connect(stack, &WDrawableStack::aboutToBeDestroyed, this, &WEnvironmentGridModel::stackAboutToBeDestroyed);
    connect(stack, qOverload<QObject*>(&QObject::destroyed), this, &WEnvironmentGridModel::stackDestroyed);
    connect(stack, &WDrawableStack::drawableAdded, this, &WEnvironmentGridModel::handleStackableAdded);
    connect(stack, &WDrawableStack::drawableAboutToBeDeleted, this,
            &WEnvironmentGridModel::handleStackableAboutToBeRemoved);
    connect(stack, &WDrawableStack::drawableDeleted, this, &WEnvironmentGridModel::handleStackableRemoved);
    connect(stack, &WDrawableStack::reordered, this, &WEnvironmentGridModel::handleStackableMoved);
    connect(stack, &WDrawableStack::drawableContentsChanged, this,
            &WEnvironmentGridModel::handleStackableContentsChanged);
    endInsertRows();
}

QList<QPointer<WDrawableStack>> WEnvironmentGridModel::listStacks() const
{
    QList<QPointer<WDrawableStack>> list;
    // Follows m_order, because the hash has no stable order. An entry is null if its stack is gone
    // but not yet dropped.
    for (const WDrawableStackId& id : m_order)
        list.append(m_stacks.value(id));
    return list;
}

// The stack is only tested for null: two calls with the same stack give two different ids, and
// nothing is stored in it.
WExplicitUuid WEnvironmentGridModel::generateStackId(WDrawableStack* stack)
{
    return stack ? WExplicitUuid(WUuidGenerator::generateUuid()) : WExplicitUuid();
}

WExplicitUuid WEnvironmentGridModel::generateStackableId(WAbstractStackable* stackable)
{
    return stackable ? WExplicitUuid(WUuidGenerator::generateUuid()) : WExplicitUuid();
}

WAbstractStackable* WEnvironmentGridModel::findStackableByName(const QString& name) const
{
    // The hash is walked in no defined order, so when two stacks hold the same name, which match
    // is returned is not fixed.
    for (const QPointer<WDrawableStack>& s : m_stacks) {
        if (s) {
            if (WAbstractStackable* found = s->getDrawableByName(name))
                return found;
        }
    }
    return nullptr;
}

WAbstractStackable* WEnvironmentGridModel::findStackableById(const WStackableId& id) const
{
    if (id.isNull())
        return nullptr;
    for (const QPointer<WDrawableStack>& s : m_stacks) {
        if (s) {
            if (WAbstractStackable* found = s->getDrawableById(id))
                return found;
        }
    }
    return nullptr;
}

WExplicitUuid WEnvironmentGridModel::stackableIdFromIndex(const QModelIndex& index)
{
    // Goes through the text form that data() gives under UserRole. An index without such data
    // yields a null id.
    return WExplicitUuid(QUuid(index.data(Qt::UserRole).toString()));
}

WDrawableStack* WEnvironmentGridModel::stackAtRow(int row) const
{
    if (row < 0 || row >= m_order.size())
        return nullptr;
    return m_stacks.value(m_order.at(row)).data();
}

QModelIndex WEnvironmentGridModel::index(WDrawableStack* stack) const
{
    if (!stack)
        return QModelIndex();
    const int row = int(m_order.indexOf(stack->stackId()));
    return row < 0 ? QModelIndex() : createIndex(row, 0, quintptr(row));
}

QModelIndex WEnvironmentGridModel::index(WAbstractStackable* stackable) const
{
    if (!stackable)
        return QModelIndex();
    for (int s = 0; s < m_order.size(); ++s) {
        WDrawableStack* stack = stackAtRow(s);
        // The id finds the stack that holds the stackable; only then is its position asked for.
        if (!stack || !stack->getDrawableById(stackable->stackableId()))
            continue;
        const int r = stack->drawableIndexAt(stackable);
        if (r < 0)
            return QModelIndex();
        // Row 3 in the stack at row 1 gets the id (1 + 1) * 1000 + 3 = 2003, the same as
        // index(row, column, parent) makes, so both ways lead to equal indexes.
        return createIndex(r, 0, quintptr((s + 1) * stackableIdBase + r));
    }
    return QModelIndex();
}

QModelIndex WEnvironmentGridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        // A row whose stack has died but is still listed gives no index, so callers never get a
        // top-level index to a null stack from here.
        if (row < 0 || row >= m_stacks.size() || !stackAtRow(row))
            return QModelIndex();
        return createIndex(row, column, quintptr(row));
    }
    // Stackables are leaves: a parent id of 1000 or more has no children.
    if (parent.internalId() >= stackableIdBase)
        return QModelIndex();
    WDrawableStack* stack = stackAtRow(parent.row());
    if (!stack || row < 0 || row >= stack->countDrawables() || !stack->stackables().value(row))
        return QModelIndex();
    return createIndex(row, column, quintptr((parent.row() + 1) * stackableIdBase + row));
}

QModelIndex WEnvironmentGridModel::parent(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() < stackableIdBase)
        return QModelIndex();
    const quintptr id = index.internalId();
    // Undoes the encoding: 2003 - 3 = 2000, divided by 1000 is 2, minus 1 is stack row 1. Without
    // the offset of one, children of stack 0 would have ids that look like stack rows.
    const int row = int((id - id % stackableIdBase) / stackableIdBase) - 1;
    return this->index(row, 0, QModelIndex());
}

int WEnvironmentGridModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_stacks.size());
    if (parent.internalId() >= stackableIdBase)
        return 0;
    // The stack is found by the id text that data() returns for the parent, not by its row; a dead
    // stack has no such text and counts no rows.
    WDrawableStack* stack = m_stacks.value(WDrawableStackId(QUuid(parent.data(Qt::UserRole).toString()))).data();
    return stack ? stack->countDrawables() : 0;
}

int WEnvironmentGridModel::columnCount(const QModelIndex&) const { return 1; }

bool WEnvironmentGridModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid() || parent.internalId() >= stackableIdBase)
        return false;
    WDrawableStack* stack = stackAtRow(parent.row());
    return stack && stack->countDrawables() > 0;
}

WAbstractStackable* WEnvironmentGridModel::stackableAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() < stackableIdBase)
        return nullptr;
    const QModelIndex p = parent(index);
    WDrawableStack* stack = m_stacks.value(WDrawableStackId(QUuid(p.data(Qt::UserRole).toString()))).data();
    if (!stack)
        return nullptr;
    // value() gives a null pointer for a row past the end, so a stale index yields null instead of
    // an out-of-range access.
    return stack->stackables().value(index.row()).data();
}

QVariant WEnvironmentGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Stack rows answer UserRole only, with their id; rowCount and stackableAt depend on that
    // answer.
    if (index.internalId() < stackableIdBase) {
        if (role != Qt::UserRole)
            return QVariant();
        WDrawableStack* stack = stackAtRow(index.row());
        return stack ? QVariant(QUuid(stack->stackId()).toString()) : QVariant();
    }
    WAbstractStackable* s = stackableAt(index);
    if (!s)
        return QVariant();
    switch (role) {
    case Qt::UserRole: return QUuid(s->stackableId()).toString();
    case Qt::DisplayRole: return s->displayName();
    case Qt::ToolTipRole: return s->notes();
    default: return QVariant();
    }
}

bool WEnvironmentGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only stackables have a valid parent, so this turns stack rows away.
    if (!index.isValid() || !parent(index).isValid())
        return false;
    WAbstractStackable* s = stackableAt(index);
    if (!s || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return false;
    // The model does not set the text itself: the command does it when run, which is what makes
    // the edit undoable. The role picks notes or name.
    emit doAction(new WStackableTextCommand(s, value.toString(), role == Qt::ToolTipRole));
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags WEnvironmentGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractItemModel::flags(index) | Qt::ItemIsEditable;
}

void WEnvironmentGridModel::stackAboutToBeDestroyed(WDrawableStackId id)
{
    const int row = int(m_order.indexOf(id));
    // Qt's row removals must not nest, so none is opened while another is pending.
    if (row < 0 || m_removingRows)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_removingRows = true;
}

void WEnvironmentGridModel::stackDestroyed()
{
    // Dead stacks are recognised by their null pointer. Going backwards keeps the rows still to be
    // visited in place when one is removed.
    for (int i = int(m_order.size()) - 1; i >= 0; --i) {
        const WDrawableStackId id = m_order.at(i);
        if (m_stacks.contains(id) && !m_stacks.value(id)) {
            m_stacks.remove(id);
            m_order.removeAt(i);
        }
    }
    // Ends the removal only after both containers have shrunk, so views then read the new row
    // count.
    if (m_removingRows) {
        m_removingRows = false;
        endRemoveRows();
    }
}

void WEnvironmentGridModel::handleStackableAdded(WStackableId id)
{
    // sender() is the stack that emitted. Outside a signal it is null, the index is invalid and
    // nothing is announced.
    auto* stack = qobject_cast<WDrawableStack*>(sender());
    const QModelIndex parent = index(stack);
    if (!parent.isValid())
        return;
    WAbstractStackable* s = stack->getDrawableById(id);
    const int p = s ? stack->drawableIndexAt(s) : -1;
    if (p < 0)
        return;
    beginInsertRows(parent, p, p);
    endInsertRows();
}

void WEnvironmentGridModel::handleStackableAboutToBeRemoved(WStackableId, int index)
{
    const QModelIndex parent = this->index(qobject_cast<WDrawableStack*>(sender()));
    if (!parent.isValid() || m_removingRows)
        return;
    // Opened while the stackable is still in its stack; handleStackableRemoved closes it once the
    // stack reports the deletion.
    beginRemoveRows(parent, index, index);
    m_removingRows = true;
}

void WEnvironmentGridModel::handleStackableRemoved(WStackableId, int)
{
    // Begin and end always pair, whatever the order of the signals.
    if (m_removingRows) {
        m_removingRows = false;
        endRemoveRows();
    }
}

void WEnvironmentGridModel::handleStackableMoved(WStackableId, int, int)
{
    if (!index(qobject_cast<WDrawableStack*>(sender())).isValid())
        return;
    // A move changes the order but not the number of rows, and so is told as a change of layout.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void WEnvironmentGridModel::handleStackableContentsChanged(WStackableId id)
{
    // An unknown or null id finds no stackable, which gives an invalid index and no signal.
    const QModelIndex i = index(findStackableById(id));
    if (i.isValid())
        emit dataChanged(i, i);
}

// The meta-object code of this class, compiled with it.
#include "moc_WEnvironmentGridModel.cpp"
