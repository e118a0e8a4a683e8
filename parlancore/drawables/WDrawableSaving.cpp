// A drawable's saving, loading and copying: what it writes of itself and
// its children, and how a copy takes them over.
#include "WDrawable.h"
#include "WDrawableFactory.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WXmlSerializer.h"

#include <utility>

void WDrawable::serialize(WXmlSerializer& s) const
{
    // The mark stays up until the whole subtree is written, so code reached from here can tell a
    // save or load from an edit; each child raises its own in turn.
    m_serializing = true;
    // The position is kept and put back at the end. Without that, the next sibling would be
    // written inside this drawable's element instead of beside it.
    const QDomElement parentNode = s.currentNode();
    const QDomElement e = s.addDrawable(QString::fromLatin1(metaObject()->className()), m_angle, m_selectable,
                                        m_clickable, m_dragable, m_wheelable, visible(), m_scaleMode);
    s.setCurrentNode(e);
    // A drawable shown in a place is saved as it is shown there.
    if (hasGeometry())
        s.addDataItem(QStringLiteral("Geometry"), geometry());
    // Asking guid() rather than reading m_guid also publishes the identifier to the factory on its
    // first use, so a saved identifier is one the factory has been told of.
    s.addDataItem(QStringLiteral("id"), guid());
    saveData(s);
    saveChildren(s);
    s.setCurrentNode(parentNode);
    m_serializing = false;
}

// Expects the serializer to stand on this drawable's element and leaves it there. A failed part
// does not stop the load: later parts still run, and false tells the caller that some values kept
// their defaults.
bool WDrawable::deserialize(WXmlSerializer& s)
{
    m_serializing = true;
    const QDomElement e = s.currentNode();
    bool ok = s.loadDrawableData(m_angle, m_selectable, m_clickable, m_dragable, m_wheelable, m_visible,
                                 m_scaleMode);
    // The visibility was written straight into the field, so the parent has to be told of it here.
    if (m_parentDrawable)
        m_parentDrawable->childrenChanged();
    if (!ok)
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Drawable %s: a common attribute is missing; read as off",
                               metaObject()->className());
    QRect r;
    // The geometry is optional: without it the present one stays, and the load does not count as
    // failed.
    if (s.loadDataItem(QStringLiteral("Geometry"), r))
        setGeometry(r);
    QUuid id;
    if (s.loadDataItem(QStringLiteral("id"), id))
        takeSavedIdentifier(id);
    // The call stands left of && so that it runs even when ok is already false; the same holds for
    // the children below.
    ok = loadData(s) && ok;
    s.setCurrentNode(e);
    ok = loadChildren(s) && ok;
    s.setCurrentNode(e);
    // Runs after the children exist and while m_serializing is still set, so a class can tie up
    // its loaded parts as one step of the load.
    finalizeLoad();
    m_serializing = false;
    return ok;
}

bool WDrawable::takeSavedIdentifier(const QUuid& id)
{
    // An identifier the factory already finds on another drawable is refused. Loading the same
    // data twice therefore leaves the second set with its own identifiers as long as the first is
    // found. False also covers the case that the drawable has this identifier already.
    if (id.isNull() || id == m_guid || WDrawableFactory::instance().getDrawableByGUID(id))
        return false;
    changeGUID(id);
    // The factory may refuse the change, so the field is compared instead of taking success for
    // granted.
    return m_guid == id;
}

void WDrawable::saveData(WXmlSerializer&) const {}

bool WDrawable::loadData(WXmlSerializer&)
{
    return true;
}

void WDrawable::saveChildren(WXmlSerializer& s) const
{
    const QList<QPointer<WDrawable>> children = childDrawables();
    for (const QPointer<WDrawable>& c : children) {
        if (c && !c->selectionRelated())
            c->serialize(s);
    }
}

bool WDrawable::loadChildren(WXmlSerializer& s)
{
    const QDomElement e = s.currentNode();
    QList<QDomElement> list;
    // Only reading the list decides the result. A child that is unknown or damaged is logged, and
    // its siblings still load.
    const bool ok = s.loadChildDrawables(list, QString());
    for (const QDomElement& child : std::as_const(list)) {
        s.setCurrentNode(child);
        const QString type = s.loadDrawableType();
        // The child is built with this drawable as its parent before it reads its values. An
        // unknown class gives null, and everything below that element is skipped with it.
        QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(type, this);
        if (!d) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Drawable skipped while loading %s: the class \"%s\" is unknown",
                                   metaObject()->className(), qPrintable(type));
        } else if (!d->deserialize(s)) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Drawable %s loaded with damaged values; defaults used",
                                   qPrintable(type));
        }
        s.setCurrentNode(e);
    }
    return ok;
}

bool WDrawable::identifiersWithdrawn() const
{
    // Asked only of a drawable found by its identifier: a walk up its
    // parents, not a walk down every child at the withdrawal (the words of
    // two pages of a range are tens of thousands of drawables).
    for (const QObject* o = this; o; o = o->parent())
        if (const auto* d = qobject_cast<const WDrawable*>(o); d && d->m_identifiersWithdrawn)
            return true;
    return false;
}

void WDrawable::clearUnrenderedFlag()
{
    // exchange returns the old value, so the factory is told on the first call and later calls
    // cost one test.
    if (!std::exchange(m_rendered, true))
        WDrawableFactory::instance().forgetUnrendered(this);
}

QUuid WDrawable::guid() const
{
    // Publishing waits until somebody asks for the identifier; drawables nobody asks about stay
    // out of the factory's records. The const_cast is needed because the factory takes a mutable
    // pointer.
    if (!std::exchange(m_guidKnown, true))
        WDrawableFactory::instance().publishGUID(const_cast<WDrawable*>(this), m_guid);
    return m_guid;
}

void WDrawable::changeGUID(const QUuid& guid)
{
    // The factory decides first. If it refuses, both fields stay as they were and still agree with
    // its records.
    if (WDrawableFactory::instance().reassignGUID(this, m_guid, guid, m_guidKnown)) {
        m_guid = guid;
        m_guidKnown = true;
    }
}

WDrawable* WDrawable::createOneOf(QObject* parent) const
{
    return new WDrawable(parent, m_selectionLayer);
}

// Writes the fields directly, without the setters. The identifier is not among them: the copy
// keeps its own.
void WDrawable::copyWDrawable(const WDrawable* source)
{
    // A drawable shown in a place is copied where it is shown.
    m_geometry = source->geometry();
    m_angle = source->m_angle;
    m_selectable = source->m_selectable;
    m_clickable = source->m_clickable;
    m_dragable = source->m_dragable;
    m_visible = source->m_visible;
    if (m_parentDrawable)
        m_parentDrawable->childrenChanged();
    m_scaleMode = source->m_scaleMode;
    m_wheelable = source->m_wheelable;
}

void WDrawable::assignFrom(const WDrawable* source)
{
    // Copying onto itself must stop here, since copyChildren deletes the target's children before
    // it reads the source's.
    if (!source || source == this)
        return;
    copyWDrawable(source);
    copyChildren(source);
    // Comes after the children because an override may look for them: a stack rebuilds its order
    // from the children just copied.
    copyContents(source);
    emit contentsChanged();
}

void WDrawable::copyContents(const WDrawable*) {}

void WDrawable::copyChildren(const WDrawable* source)
{
    // A child leaves the list before it is deleted, so the loop ends whether or not the child's
    // destructor touches the list.
    while (!m_children.isEmpty()) {
        QPointer<WDrawable> first = m_children.takeFirst();
        delete first.data();
    }
    childrenChanged();
    const QList<QPointer<WDrawable>> children = source->childDrawables();
    for (const QPointer<WDrawable>& c : children) {
        if (!c || c->selectionRelated())
            continue;
        WDrawable* n = c->createOneOf(this);
        if (n)
            copyToNewChild(n, c);
    }
}

void WDrawable::copyToNewChild(WDrawable* newChild, const WDrawable* source) const
{
    // Keeps the contentsChanged() of the nested copy quiet; the outermost assignFrom emits one for
    // the whole tree.
    newChild->blockSignals(true);
    newChild->assignFrom(source);
    newChild->blockSignals(false);
}

void WDrawable::copyTo(WDrawable* target, int x, int y) const
{
    if (!target)
        return;
    WDrawable* n = createOneOf(target);
    if (!n)
        return;
    n->assignFrom(this);
    // Must follow assignFrom, which would overwrite the position with the source's.
    n->moveTo(x, y);
}

void WDrawable::copyChildrenTo(WDrawable* target, int dx, int dy) const
{
    if (!target)
        return;
    // The list is a copy taken before anything is added, so a target that is this same drawable
    // does not have its new children copied again.
    const QList<QPointer<WDrawable>> children = childDrawables();
    for (const QPointer<WDrawable>& c : children) {
        if (!c || c->selectionRelated())
            continue;
        WDrawable* n = c->createOneOf(target);
        if (!n)
            continue;
        n->assignFrom(c);
        // Shifts from the copied position: a child at (10, 20) with dx 5 and dy -3 ends at (15,
        // 17).
        n->moveBy(dx, dy);
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawable.cpp"
