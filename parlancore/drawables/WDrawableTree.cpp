// A drawable's place in the tree: its parent and widget, moving and
// restacking children, the list of siblings it is stacked in, and its
// place among them.
#include "WDrawable.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableWidget.h"
#include "private/WDrawableInternals.h"

#include <QSet>
#include <algorithm>
#include <utility>

using drawables::removeEntries;

void WDrawable::reparent(QObject* parent)
{
    WDrawable* newParentDrawable = qobject_cast<WDrawable*>(parent);
    if (newParentDrawable && newParentDrawable == m_parentDrawable)
        return;
    if (!newParentDrawable && parent && parent == QObject::parent())
        return;
    if (m_parentDrawable) {
        removeEntries(m_parentDrawable->m_children, this);
        m_parentDrawable->childrenChanged();
        disconnect(this, &WDrawable::contentsWereChanged, m_parentDrawable, &WDrawable::childContentsChanged);
    }
    if (m_parentWidget) {
        removeEntries(m_parentWidget->m_drawables, this);
        removeEntries(m_parentWidget->m_lastClickList, this);
        disconnect(this, &WDrawable::contentsWereChanged, m_parentWidget, &WDrawableWidget::childContentsChanged);
    }
    WDrawableWidget* newWidget = qobject_cast<WDrawableWidget*>(parent);
    m_parentDrawable = newParentDrawable;
    if (newParentDrawable) {
        // The parent hears of the drawable's changes from onContentsChanged,
        // not through a connection of its own for every drawable.
        newParentDrawable->m_children.append(this);
        newParentDrawable->childrenChanged();
        newWidget = newParentDrawable->m_parentWidget;
    } else if (newWidget) {
        newWidget->m_drawables.append(this);
        if (!m_selectionLayer)
            connect(this, &WDrawable::contentsWereChanged, newWidget, &WDrawableWidget::childContentsChanged);
    }
    if (newWidget != m_parentWidget)
        setParentWidget(newWidget);
    QObject::setParent(parent);
    // Hidden where it is now, it shows nothing there (a paragraph let go
    // into a holder would otherwise measure each of its words).
    if (!isHidden())
        invalidate();
    emit contentsChanged();
}

void WDrawable::holdForWidgetOf(const WDrawable& shown)
{
    WDrawableWidget* widget = shown.m_parentWidget;
    if (m_parentDrawable || QObject::parent() || widget == m_parentWidget)
        return;
    setSelfVisible(false);
    setParentWidget(widget);
    if (widget)
        connect(widget, &QObject::destroyed, this, [this] { setParentWidget(nullptr); });
}

bool WDrawable::moveChildren(const QList<WDrawable*>& drawables, WDrawable* to, const WDrawable* after,
                             const WDrawable* before)
{
    if (drawables.isEmpty())
        return true;
    WDrawable* from = drawables.first() ? drawables.first()->m_parentDrawable.data() : nullptr;
    if (!from || !to || from == to)
        return false;
    QSet<const WDrawable*> moving;
    moving.reserve(drawables.size());
    for (const WDrawable* d : drawables) {
        if (!d || d->m_parentDrawable != from || d->m_selectionLayer || moving.contains(d))
            return false;
        moving.insert(d);
    }
    qsizetype place = to->m_children.size();
    if (after || before) {
        place = to->m_children.indexOf(const_cast<WDrawable*>(after ? after : before));
        if (place < 0)
            return false;
        if (after)
            ++place;
    }
    // Their last places are repainted, as the window showed them there.
    invalidateSiblings(drawables);
    // Mostly they are a run of the parent's children, in order (the words
    // a Return or a join moves): the run leaves in one piece, and the other
    // children (a long paragraph's every word) are not looked at.
    const auto runAt = [&drawables](const QList<QPointer<WDrawable>>& children) {
        qsizetype at = 0;
        while (at < children.size() && children.at(at).data() != drawables.first())
            ++at;
        if (at + drawables.size() > children.size())
            return qsizetype(-1);
        for (qsizetype k = 1; k < drawables.size(); ++k)
            if (children.at(at + k).data() != drawables.at(k))
                return qsizetype(-1);
        return at;
    };
    if (const qsizetype run = runAt(from->m_children); run >= 0)
        from->m_children.remove(run, drawables.size());
    else
        from->m_children.removeIf([&moving](const QPointer<WDrawable>& p) { return p.isNull() || moving.contains(p.data()); });
    from->childrenChanged();
    to->childrenChanged();
    if (WDrawableWidget* widget = from->m_parentWidget) {
        const auto gone = [&moving](const QPointer<WDrawable>& p) { return moving.contains(p.data()); };
        widget->m_drawables.removeIf(gone);
        widget->m_lastClickList.removeIf(gone);
    }
    bringToFrontOfObjects(from, drawables);
    QList<QPointer<WDrawable>> block;
    block.reserve(drawables.size());
    // A child tells its parent drawable of its changes from
    // onContentsChanged, through no connection (see reparent): there is
    // none to undo.
    for (WDrawable* d : drawables) {
        d->m_parentDrawable = to;
        if (d->m_parentWidget != to->m_parentWidget)
            d->setParentWidget(to->m_parentWidget);
        d->QObject::setParent(to);
        block.append(d);
    }
    to->m_children.insert(place, drawables.size(), QPointer<WDrawable>());
    std::copy(block.cbegin(), block.cend(), to->m_children.begin() + place);
    invalidateSiblings(drawables);
    for (WDrawable* d : drawables)
        d->contentsChanged();
    return true;
}

void WDrawable::bringToFrontOfObjects(WDrawable* parent, const QList<WDrawable*>& drawables)
{
    // QObject::setParent looks for the object in its old parent's list of
    // object children from the front, and takes it out there in no time.
    // Words moved into a paragraph stand last in that list whatever their
    // place among its words (a join's undo puts a hundred at the start of
    // a paragraph of a thousand): moved out again, each would be looked
    // for past all the others. Put first, in the order they are given,
    // each is found at once. The order of a drawable's object children
    // tells nothing (painting and saving follow m_children).
    QObjectList& objects = parent->d_ptr->children;
    const qsizetype n = drawables.size();
    if (parent->d_ptr->isDeletingChildren || n == 0 || objects.size() <= n)
        return;
    const auto first = std::find(objects.begin(), objects.end(), static_cast<QObject*>(drawables.first()));
    if (first == objects.begin() || first == objects.end())
        return;
    const auto same = [](const WDrawable* d, const QObject* o) { return static_cast<const QObject*>(d) == o; };
    if (objects.end() - first >= n && std::equal(drawables.cbegin(), drawables.cend(), first, same)) {
        std::rotate(objects.begin(), first, first + n);
        return;
    }
    // Not one run there: each of them, in the list's order, before the rest.
    QSet<const QObject*> moving;
    moving.reserve(n);
    for (const WDrawable* d : drawables)
        moving.insert(d);
    std::stable_partition(objects.begin(), objects.end(), [&moving](const QObject* o) { return moving.contains(o); });
}

bool WDrawable::restackChildren(const QList<WDrawable*>& drawables, const WDrawable* after, const WDrawable* before)
{
    if (drawables.isEmpty())
        return true;
    WDrawable* parent = drawables.first() ? drawables.first()->m_parentDrawable.data() : nullptr;
    if (!parent)
        return false;
    QList<QPointer<WDrawable>>& children = parent->m_children;
    const qsizetype n = drawables.size();
    // Just made, they stand last in the order given: nothing is looked for.
    bool last = children.size() >= n;
    for (qsizetype i = 0; last && i < n; ++i)
        last = children.at(children.size() - n + i).data() == drawables.at(i);
    QSet<const WDrawable*> moving;
    if (!last) {
        moving.reserve(n);
        for (const WDrawable* d : drawables) {
            if (!d || d->m_parentDrawable != parent || moving.contains(d))
                return false;
            moving.insert(d);
        }
    }
    const auto isMoving = [&](const WDrawable* d) {
        return last ? std::find(drawables.cbegin(), drawables.cend(), d) != drawables.cend() : moving.contains(d);
    };
    const WDrawable* sibling = after ? after : before;
    if (sibling && (sibling->m_parentDrawable != parent || isMoving(sibling)))
        return false;
    if (last)
        children.resize(children.size() - n);
    else
        children.removeIf([&moving](const QPointer<WDrawable>& p) { return moving.contains(p.data()); });
    qsizetype place = children.size();
    if (sibling) {
        place = children.indexOf(const_cast<WDrawable*>(sibling));
        if (place < 0)
            place = children.size();
        else if (after)
            ++place;
    }
    children.insert(place, n, QPointer<WDrawable>());
    std::copy(drawables.cbegin(), drawables.cend(), children.begin() + place);
    // The shown children kept for paint follow the children's order.
    parent->childrenChanged();
    return true;
}

void WDrawable::invalidateSiblings(const QList<WDrawable*>& drawables)
{
    // Children of one parent ask for the rectangle around them once, where
    // each would walk up to the window on its own (a Return near the start
    // of a long paragraph moves a thousand words, twice). A selection frame
    // is painted unclipped by its ancestors, so while one exists each asks
    // alone, as do drawables that repaint other places too.
    WDrawable* parent = drawables.isEmpty() || !drawables.first() ? nullptr : drawables.first()->m_parentDrawable.data();
    // Under a hidden parent nothing of them is painted (words moved out of
    // a paragraph let go, or into the holder of those going later).
    if (parent && parent->isHidden())
        return;
    if (!parent || !selectionLayers().isEmpty()) {
        for (WDrawable* d : drawables)
            if (d)
                d->invalidate();
        return;
    }
    QRect area;
    for (WDrawable* d : drawables) {
        if (!d)
            continue;
        if (d->m_parentDrawable != parent || !d->invalidatesOwnAreaOnly()) {
            d->invalidate();
            continue;
        }
        // What invalidate() passes over: nothing of it was painted yet, or
        // it is in no window.
        if (!d->m_rendered || !d->m_parentWidget)
            continue;
        if (const QRect b = d->bounds(); b.isValid())
            area |= b;
    }
    if (!area.isValid())
        return;
    WDrawableServices::current().restoreActiveQuantums();
    parent->invalidate(parent->localMatrix().mapRect(area), false, false);
}

void WDrawable::setParentWidget(WDrawableWidget* widget)
{
    // One not drawn yet waits for the paint of its new widget (while it is
    // being made it is not waiting yet).
    if (!m_rendered && m_made)
        WDrawableFactory::instance().moveUnrendered(this, m_parentWidget, widget);
    m_parentWidget = widget;
    for (const QPointer<WDrawable>& c : std::as_const(m_children)) {
        if (c)
            c->setParentWidget(widget);
    }
}

QList<QPointer<WDrawable>> WDrawable::ancestry()
{
    QList<QPointer<WDrawable>> chain;
    for (WDrawable* d = this; d; d = d->m_parentDrawable)
        chain.prepend(d);
    return chain;
}

bool WDrawable::selectionRelated() const
{
    if (m_selectionLayer)
        return true;
    return m_parentDrawable ? m_parentDrawable->selectionRelated() : false;
}

QList<QPointer<WDrawable>> WDrawable::childrenFromPoint(const QPoint& point)
{
    QList<QPointer<WDrawable>> hits;
    const QList<QPointer<WDrawable>> children = childDrawables();
    for (const QPointer<WDrawable>& c : children) {
        if (!c || !c->m_visible || !c->m_geometry.contains(point) || c->selectionRelated())
            continue;
        hits.append(c);
        hits.append(c->childrenFromPoint(c->localMatrix().inverted().map(point)));
    }
    return hits;
}

QList<QPointer<WDrawable>>* WDrawable::siblingList() const
{
    // The caller changes the order: the parent's list of those shown goes.
    if (m_parentDrawable) {
        m_parentDrawable->childrenChanged();
        return &m_parentDrawable->m_children;
    }
    if (m_parentWidget)
        return &m_parentWidget->m_drawables;
    return nullptr;
}

void WDrawable::bringToFront()
{
    if (auto* list = siblingList()) {
        removeEntries(*list, this);
        list->append(this);
    }
}

void WDrawable::sendToBack()
{
    if (auto* list = siblingList()) {
        removeEntries(*list, this);
        list->prepend(this);
    }
}

void WDrawable::bringForward()
{
    if (auto* list = siblingList()) {
        const int i = int(list->indexOf(this));
        removeEntries(*list, this);
        list->insert(qBound(0, i + 1, int(list->size())), this);
    }
}

void WDrawable::sendBackward()
{
    if (auto* list = siblingList()) {
        const int i = int(list->indexOf(this));
        removeEntries(*list, this);
        list->insert(qBound(0, i - 1, int(list->size())), this);
    }
}

void WDrawable::moveBehind(const WDrawable* sibling)
{
    if (auto* list = siblingList()) {
        const int i = int(list->indexOf(this));
        removeEntries(*list, this);
        const int j = sibling ? int(list->indexOf(const_cast<WDrawable*>(sibling))) : -1;
        list->insert(qBound(0, j >= 0 ? j : i, int(list->size())), this);
    }
}

void WDrawable::moveInFrontOf(const WDrawable* sibling)
{
    if (auto* list = siblingList()) {
        // A drawable just made stands last, and one made after its sibling
        // is in place already: no walk of a long list (a paragraph's words
        // added one by one at its end).
        const qsizetype n = list->size();
        if (sibling && n >= 2 && list->at(n - 1).data() == this && list->at(n - 2).data() == sibling)
            return;
        // One just made, standing last, is not looked for from the start.
        const int i = n > 0 && list->at(n - 1).data() == this ? int(n - 1) : int(list->indexOf(this));
        removeEntries(*list, this);
        const int j = sibling ? int(list->indexOf(const_cast<WDrawable*>(sibling))) : -1;
        list->insert(qBound(0, j >= 0 ? j + 1 : i, int(list->size())), this);
    }
}
