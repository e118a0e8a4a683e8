/*
 * Holds several stackables in one place and shows one of them at a time. The order lives in
 * m_order and the objects in m_stackables, both keyed by stackable id, and the two must change
 * together. The current stackable is not stored: it is the first visible one in order, so
 * switching means hiding one and showing another. insertDrawable() and removeFromStores() keep the
 * stores, the connections and the signals in step. A load fills the stores in loadChildren() and
 * announces and shows the result in finalizeLoad(), while a copy rebuilds them in copyContents()
 * from children already copied.
 */
#include "WDrawableStack.h"

#include "WDrawableDecorations.h"
#include "WDrawableEnvironments.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WUuidGenerator.h"
#include "WXmlSerializer.h"

#include <QDomElement>
#include <QMap>

namespace {
WDrawable* createWDrawableStack(QObject* parent) { return new WDrawableStack(parent); }
// Runs during static initialization, so the class can be built by name before any stack exists.
// The name must equal the class name, because that is what a save writes and a load looks up.
const bool registeredWDrawableStack =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WDrawableStack"), createWDrawableStack);
}

namespace {
WDrawableStack::ContextMenuBuilder& stackContextMenuBuilder()
{
    // One builder serves all stacks. As a local static it exists from its first use, even if that
    // comes from another static initializer.
    static WDrawableStack::ContextMenuBuilder builder;
    return builder;
}
} // namespace

void WDrawableStack::setContextMenuBuilder(ContextMenuBuilder builder)
{
    stackContextMenuBuilder() = std::move(builder);
}

QMenu* WDrawableStack::contextMenu()
{
    const ContextMenuBuilder& builder = stackContextMenuBuilder();
    // Until a builder is set there is no menu, and callers get null.
    return builder ? builder(this) : nullptr;
}

WDrawableStack::WDrawableStack(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWDrawableStack)
    setSelectable(true);
    setClickable(false);
    // Decided once, from the parent given at construction: a stack built outside an environment
    // gets neither an id nor a registration here.
    if (WDrawableServices::current().ownedByEnvironment(this)) {
        m_stackId = WUuidGenerator::generateUuid();
        // The environment's stack store lists its stacks from the start.
        if (WDrawableEnvironments* environments = WDrawableEnvironments::current())
            environments->registerStack(this);
    }
}

WDrawableStack::~WDrawableStack()
{
    // Sent first, while the stores are still filled, so that receivers can still look up what the
    // stack holds.
    emit aboutToBeDestroyed(m_stackId);
    // The stackables go with the drawable's children; their destroyed()
    // must not reach this half-destroyed stack.
    for (const QPointer<WAbstractStackable>& s : std::as_const(m_stackables)) {
        if (s)
            disconnect(s, nullptr, this, nullptr);
    }
}

// Only makes an id; giving it to the stackable is left to the caller. Null gets the null id.
WStackableId WDrawableStack::generateStackableId(const WAbstractStackable* stackable)
{
    return stackable ? WStackableId(WUuidGenerator::generateUuid()) : WStackableId();
}

// Makes the stackable a child that fills the stack, hidden at first. In an environment it is also
// entered in the stores and, outside a load, becomes the current one. Elsewhere the method ends
// after the reparenting and setup, so the lookups by id, name or index do not find it.
void WDrawableStack::insertDrawable(WAbstractStackable* stackable, int index)
{
    if (!stackable)
        return;
    // An index out of range means the end: with three stackables, both -1 and 5 become 3.
    if (index < 0 || index > m_order.size())
        index = int(m_order.size());
    stackable->reparent(this);
    // The geometry is relative to the stack, hence the origin at (0, 0) and only the size taken
    // over.
    stackable->setGeometry(QRect(QPoint(0, 0), absoluteGeometry().size()));
    // The stack is what is selected; the stackable still takes clicks and
    // drags, so that a drag across a grid selects its cells.
    stackable->setSelectable(false);
    stackable->setClickable(true);
    stackable->setDragable(true);
    // Hidden before it enters the order, so that currentDrawable() does not meet two visible
    // stackables; setCurrentDrawable() shows it when its turn comes.
    stackable->setVisible(false);
    if (!WDrawableServices::current().ownedByEnvironment(this))
        return;
    // An id that is missing or already used in this stack is replaced.
    if (stackable->stackableId().isNull() || m_stackables.contains(stackable->stackableId()))
        stackable->setStackableId(generateStackableId(stackable));
    // Read only now, since the lines above may have replaced it.
    const WStackableId id = stackable->stackableId();
    m_stackables.insert(id, stackable);
    m_order.insert(index, id);
    // Catches a stackable deleted by somebody else, so its id does not linger in the stores. The
    // unique connection keeps a second insertion from doubling the call.
    connect(stackable, qOverload<QObject*>(&QObject::destroyed), this, &WDrawableStack::childDrawableDestroyed,
            Qt::UniqueConnection);
    connect(stackable, &WAbstractStackable::stackableContentsChanged, this,
            &WDrawableStack::drawableContentsChanged, Qt::UniqueConnection);
    // During a load both steps wait for finalizeLoad(), when all the stackables are in place.
    if (!serializing()) {
        emit drawableAdded(id);
        setCurrentDrawable(stackable, false);
    }
}

// Deletes the object itself, not just its entry, so the pointer is invalid afterwards.
void WDrawableStack::deleteDrawable(WAbstractStackable* stackable)
{
    if (stackable)
        removeFromStores(stackable->stackableId());
}

WAbstractStackable* WDrawableStack::currentDrawable() const
{
    for (const WStackableId& id : m_order) {
        WAbstractStackable* s = m_stackables.value(id).data();
        if (s && s->visible())
            return s;
    }
    return nullptr;
}

QList<QPointer<WAbstractStackable>> WDrawableStack::stackables() const
{
    // Positions match m_order, so a stackable destroyed in the meantime can appear as a null
    // pointer, which callers must test for.
    QList<QPointer<WAbstractStackable>> list;
    for (const WStackableId& id : m_order)
        list.append(m_stackables.value(id));
    return list;
}

int WDrawableStack::drawableIndexAt(const WAbstractStackable* stackable) const
{
    return stackable ? int(m_order.indexOf(stackable->stackableId())) : -1;
}

WAbstractStackable* WDrawableStack::getDrawableById(const QUuid& id) const
{
    return id.isNull() ? nullptr : m_stackables.value(WStackableId(id)).data();
}

WAbstractStackable* WDrawableStack::getDrawableByName(const QString& name) const
{
    // An empty name would otherwise match the first unnamed stackable. Among equal names the first
    // in order wins.
    if (name.isEmpty())
        return nullptr;
    for (const WStackableId& id : m_order) {
        WAbstractStackable* s = m_stackables.value(id).data();
        if (s && s->displayName() == name)
            return s;
    }
    return nullptr;
}

// Does nothing for null, for the stackable already shown and for one that lies in another stack.
// Otherwise the old one is hidden and added to the history before the new one is shown.
void WDrawableStack::setCurrentDrawable(WAbstractStackable* stackable, bool loading)
{
    Q_UNUSED(loading)
    if (!stackable)
        return;
    const WDrawableStack* owner = nullptr;
    // Climbs to the nearest enclosing stack and stops there. A stackable of a stack nested in this
    // one thus finds the inner stack as its owner and is refused here.
    for (WDrawable* d = stackable->parentDrawable(); d && !owner; d = d->parentDrawable())
        owner = qobject_cast<WDrawableStack*>(d);
    WAbstractStackable* current = currentDrawable();
    if (owner != this || stackable == current)
        return;
    if (current) {
        disconnect(current, &WAbstractStackable::decorationLayoutChanged, this, nullptr);
        current->setVisible(false);
        m_history.append(current);
    }
    stackable->setVisible(true);
    // Sent after both visibilities have changed, so a receiver that asks currentDrawable() gets
    // the new one.
    emit currentDrawableChanged(stackable->stackableId().uuid());
    WDrawableServices::current().redecorate(this);
}

// The order of steps matters: the removal is announced while the entry still exists, a successor
// is chosen while its neighbours can still be found, then the stores are cleared and the object
// deleted. Both signals carry the index it had before the removal.
void WDrawableStack::removeFromStores(const WStackableId& id)
{
    const int index = int(m_order.indexOf(id));
    QPointer<WAbstractStackable> s = m_stackables.value(id);
    emit drawableAboutToBeDeleted(id, index);
    // Also true when the current stackable was destroyed from outside: its pointer is null, and so
    // is currentDrawable(). If a hidden one was destroyed, the visible one differs from null and
    // stays.
    if (s.data() == currentDrawable()) {
        // The next one in order becomes current, wrapping round.
        const int n = int(m_order.size());
        // With the order A, B, C, removing B starts at 2 and finds C; removing C starts at 3,
        // which wraps to 0 and finds A. An id not in the order starts at 0.
        const int start = index < 0 ? 0 : index + 1;
        for (int k = 0; k < n; ++k) {
            const WStackableId& next = m_order.at((start + k) % n);
            // The walk comes round to the removed one last. If it was the only one, no successor
            // is set.
            if (next == id)
                continue;
            WAbstractStackable* candidate = m_stackables.value(next).data();
            if (!candidate)
                break;
            setCurrentDrawable(candidate, false);
            break;
        }
    }
    m_stackables.remove(id);
    m_order.removeAll(id);
    if (s) {
        // Without this, the deletion would call childDrawableDestroyed() in the middle of the
        // removal.
        disconnect(s, nullptr, this, nullptr);
        delete s.data();
    }
    emit drawableDeleted(id, index);
    WDrawableServices::current().redecorate(this);
}

void WDrawableStack::childDrawableDestroyed()
{
    // A copy, because removeFromStores() changes m_order during the walk and is given a reference
    // to the id.
    const QList<WStackableId> order = m_order;
    for (const WStackableId& id : order) {
        auto it = m_stackables.constFind(id);
        // Qt clears guarded pointers before it sends destroyed(), so a null entry marks the
        // stackable that went.
        if (it != m_stackables.constEnd() && it->isNull())
            removeFromStores(id);
    }
}

WDecorations* WDrawableStack::decorate()
{
    WDecorations* decorations = nullptr;
    // The stackable may supply its own decorations for the stack; plain ones are made only when it
    // gives none or nothing is shown.
    if (WAbstractStackable* s = currentDrawable())
        decorations = s->decorationsInStack(decorationOwner(), this);
    if (!decorations)
        decorations = new WDrawableDecorations(decorationOwner(), this, 12);
    decorations->lockToDrawable();
    return decorations;
}

void WDrawableStack::damage(bool isRedraw)
{
    WDrawable::damage(isRedraw);
    if (WAbstractStackable* s = currentDrawable())
        s->damage(false);
}

void WDrawableStack::resized(const QSize& size)
{
    // The hidden ones are resized too, so that a later switch needs no layout of its own.
    for (const QPointer<WAbstractStackable>& s : std::as_const(m_stackables)) {
        if (s)
            s->setGeometry(QRect(QPoint(0, 0), size));
    }
}

bool WDrawableStack::draggableFromPoint(const QPoint& point) const
{
    WAbstractStackable* s = currentDrawable();
    if (!s)
        return false;
    // The point comes in the stack's coordinates and must be converted before the stackable can
    // judge it.
    return s->draggableFromPoint(s->pointFromAncestor(this, point));
}

void WDrawableStack::saveChildren(WXmlSerializer& s) const
{
    // Indexes run on without gaps over the live stackables, so that a
    // reader that stops at the first missing index still finds them all.
    const QDomElement node = s.currentNode();
    int index = 0;
    for (const WStackableId& id : m_order) {
        WAbstractStackable* stackable = m_stackables.value(id).data();
        if (!stackable)
            continue;
        // The number rises only for live stackables: of three with the middle one gone, the others
        // are saved as 0 and 1.
        s.setCurrentNode(s.addIndexedTag(QStringLiteral("Stackable"), index++));
        stackable->serialize(s);
        s.setCurrentNode(node);
    }
}

bool WDrawableStack::loadChildren(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    // Every stacked element, in index order; files saved with gaps in the
    // indexes lose nothing.
    QMap<int, QDomElement> byIndex;
    // The map sorts the elements by number, so 0, 2 and 10 load in that order wherever they stand
    // in the file and whatever gaps lie between.
    for (QDomElement e = node.firstChildElement(QStringLiteral("Stackable")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Stackable"))) {
        bool ok = false;
        const int index = e.attribute(QStringLiteral("index")).toInt(&ok);
        if (!ok) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Stacked element skipped: its index \"%s\" is not a number",
                                   qPrintable(e.attribute(QStringLiteral("index"))));
            continue;
        }
        if (byIndex.contains(index))
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Two stacked elements with index %d; the later is loaded",
                                   index);
        byIndex.insert(index, e);
    }
    QList<QDomElement> ordered;
    for (auto it = byIndex.constBegin(); it != byIndex.constEnd(); ++it)
        ordered.append(it.value());
    for (const QDomElement& e : std::as_const(ordered)) {
        s.setCurrentNode(e);
        QList<QDomElement> drawables;
        s.loadChildDrawables(drawables, QString());
        if (drawables.isEmpty()) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Stacked element %s skipped: it holds no drawable",
                                   qPrintable(e.attribute(QStringLiteral("index"))));
            s.setCurrentNode(node);
            continue;
        }
        // One element stands for one stackable, so only its first drawable is read.
        s.setCurrentNode(drawables.first());
        const QString type = s.loadDrawableType();
        QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(type, this);
        auto* stackable = qobject_cast<WAbstractStackable*>(d.data());
        if (!stackable) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Stacked element skipped: \"%s\" is not a stackable class",
                                   qPrintable(type));
            // The object was already built as a child of this stack, so it has to be deleted here
            // or it would stay among the children. For an unknown class the pointer is null and
            // the delete does nothing.
            delete d.data();
        } else {
            stackable->deserialize(s);
            // Read before the stackable is hidden below, since the saved visibility is the only
            // record of which one was shown.
            const bool shownWhenSaved = stackable->visible();
            if (!stackable->stackableId().isNull())
                addDrawable(stackable);
            stackable->setVisible(false);
            // If several were saved as visible, the first in index order is kept.
            if (shownWhenSaved && m_shownWhenSaved.isNull())
                m_shownWhenSaved = stackable->stackableId();
        }
        s.setCurrentNode(node);
    }
    // Skipped elements are logged but do not make the stack's load count as failed.
    return true;
}

WAbstractStackable* WDrawableStack::makeExtraGrid() const
{
    if (!WDrawableServices::current().ownedByEnvironment(this))
        return nullptr;
    WAbstractStackable* model = currentDrawable();
    if (!model || !model->inherits("WGrid")) {
        model = nullptr;
        // Searches from the end, so the last grid in order is the model when the current stackable
        // is no grid; makeExtraTray() searches from the front. The class is tested by name, which
        // needs no knowledge of the grid class here.
        for (auto it = m_order.crbegin(); it != m_order.crend() && !model; ++it) {
            WAbstractStackable* s = m_stackables.value(*it).data();
            if (s && s->inherits("WGrid"))
                model = s;
        }
    }
    return model ? model->makeExtra() : nullptr;
}

WAbstractStackable* WDrawableStack::makeExtraTray() const
{
    if (!WDrawableServices::current().ownedByEnvironment(this))
        return nullptr;
    WAbstractStackable* model = currentDrawable();
    if (!model || !model->inherits("WTray")) {
        model = nullptr;
        for (const WStackableId& id : m_order) {
            WAbstractStackable* s = m_stackables.value(id).data();
            if (s && s->inherits("WTray")) {
                model = s;
                break;
            }
        }
    }
    if (model)
        return model->makeExtra();
    // Without a model, a plain new tray.
    QPointer<WDrawable> made = WDrawableFactory::instance().constructDrawable(QStringLiteral("WTray"), nullptr);
    // The tray is built without a parent, so it belongs to the caller.
    auto* tray = qobject_cast<WAbstractStackable*>(made.data());
    if (!tray)
        delete made.data();
    else
        tray->setStackableId(WStackableId());
    return tray;
}

void WDrawableStack::finalizeLoad()
{
    if (m_stackables.isEmpty())
        return;
    // All are prepared before the first signal goes out, so a receiver that looks at the other
    // stackables finds them ready as well.
    for (const WStackableId& id : std::as_const(m_order)) {
        if (WAbstractStackable* s = m_stackables.value(id).data())
            s->prepareAfterStackLoad();
    }
    for (const WStackableId& id : std::as_const(m_order))
        emit drawableAdded(id);
    if (m_order.isEmpty())
        return;
    // The stackable shown when the stack was saved is shown again (a file
    // that shows none shows its first).
    WAbstractStackable* shown = m_stackables.value(m_shownWhenSaved).data();
    // Cleared so that another load into this stack starts without the old choice.
    m_shownWhenSaved = WStackableId();
    if (!shown)
        shown = m_stackables.value(m_order.first()).data();
    // The load has hidden each stackable it read, so what was shown at the save has to be made
    // visible again here.
    setCurrentDrawable(shown, true);
}

bool WDrawableStack::willAcceptDrop(const QString& className, const QString&) const
{
    // Whether a class may be stacked is known only to an instance, so one is built without a
    // parent, asked and deleted. An unknown class gives null and is refused.
    QPointer<WDrawable> probe = WDrawableFactory::instance().constructDrawable(className, nullptr);
    auto* s = qobject_cast<WAbstractStackable*>(probe.data());
    const bool ok = s && s->allowStacking();
    delete probe.data();
    return ok;
}

void WDrawableStack::copyContents(const WDrawable* source)
{
    auto* other = qobject_cast<const WDrawableStack*>(source);
    if (!other)
        return;
    // The entries point to the children this stack had before the copy, which copyChildren() has
    // deleted by now.
    m_stackables.clear();
    m_order.clear();
    for (const WStackableId& id : other->m_order) {
        for (const QPointer<WDrawable>& c : childDrawables()) {
            auto* s = qobject_cast<WAbstractStackable*>(c.data());
            // The copied children are matched by the id they share with their source, which puts
            // them in the source's order. One already taken is passed over, so no child is entered
            // twice.
            if (s && s->stackableId() == id && !m_stackables.values().contains(s)) {
                // The copy gets a new id once matched, so that source and copy can be told apart.
                const WStackableId fresh = generateStackableId(s);
                s->setStackableId(fresh);
                m_stackables.insert(fresh, s);
                m_order.append(fresh);
                connect(s, qOverload<QObject*>(&QObject::destroyed), this, &WDrawableStack::childDrawableDestroyed,
                        Qt::UniqueConnection);
                break;
            }
        }
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawableStack.cpp"
