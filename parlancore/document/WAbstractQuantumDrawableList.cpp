/*
 * Keeps an ordered list of quantum elements for an owner drawable and carries additions and
 * removals over to the lists coupled with it. Coupled lists share one WAQDLList: a list starts in
 * a group of its own or joins another's, and detach() deletes the group once it is empty. New
 * elements come from createQuantum() or adoptQuantum() and are tied to the list and stacked by
 * place() or, for runs, in bulk; removals by index go through dropFromGroup(). Signals follow the
 * change they report.
 */
#include "WAbstractQuantumDrawableList.h"

#include "WAQDLList.h"
#include "WDrawable.h"
#include "WQuantumContainer.h"
#include "WAdoptedParticle.h"
#include "WQuantumDrawableBase.h"

#include <QVarLengthArray>

#include <typeinfo>

WAbstractQuantumDrawableList::WAbstractQuantumDrawableList(WDrawable* owner) : QObject(owner), m_owner(owner)
{
    m_group = new WAQDLList;
    m_group->lists.append(this);
}

WAbstractQuantumDrawableList::WAbstractQuantumDrawableList(const WAbstractQuantumDrawableList& other,
                                                           WDrawable* owner)
    : QObject(owner), m_owner(owner)
{
    // Joins the group only; the other list's elements are not copied here.
    coupleWith(other);
}

WAbstractQuantumDrawableList::~WAbstractQuantumDrawableList()
{
    // Leaving the group first keeps the teardown below from reaching the coupled lists.
    detach();
    while (!m_elements.items.isEmpty()) {
        QPointer<QObject> e = m_elements.items.takeFirst();
        // Unhooked before the element is deleted, so that the container does not report its end to
        // a list being destroyed.
        if (WQuantumContainer* c = containerOf(e); c && c->list() == this)
            c->setList(nullptr);
        delete e.data();
    }
}

// Gives a copy without the lists already destroyed, so a signal handler that couples or detaches
// lists does not alter the sequence a caller is walking.
QList<WAbstractQuantumDrawableList*> WAbstractQuantumDrawableList::group() const
{
    QList<WAbstractQuantumDrawableList*> out;
    if (m_group)
        for (const QPointer<WAbstractQuantumDrawableList>& l : std::as_const(m_group->lists))
            if (l)
                out << l.data();
    return out;
}

// Null for a null element and for one of another type, so callers must allow for elements without
// a container.
WQuantumContainer* WAbstractQuantumDrawableList::containerOf(const QObject* element)
{
    auto* e = qobject_cast<const WQuantumDrawableBase*>(element);
    return e ? e->container() : nullptr;
}

int WAbstractQuantumDrawableList::count() const { return isValid() ? int(m_elements.items.size()) : 0; }

QObject* WAbstractQuantumDrawableList::objectAt(int index) const
{
    if (!isValid() || index < 0 || index >= m_elements.items.size())
        return nullptr;
    return m_elements.items.at(index).data();
}

// The index must already lie between 0 and the size; the callers see to that.
void WAbstractQuantumDrawableList::place(int index, QObject* element)
{
    m_elements.items.insert(index, element);
    WQuantumContainer* c = containerOf(element);
    if (c)
        c->setList(this);
    // The containers stand in the owner's stacking order as in the list.
    if (c && m_elements.items.size() >= 2) {
        // X placed at 1 in A, B goes in front of A. Placed at 0 it has nothing before it, so it
        // goes behind A, which now stands at 1.
        if (index > 0) {
            if (WQuantumContainer* before = containerOf(m_elements.items.at(index - 1)))
                c->moveInFrontOf(before);
        } else if (WQuantumContainer* after = containerOf(m_elements.items.at(1))) {
            c->moveBehind(after);
        }
    }
}

// Only stores the element: no container is tied, no signal is sent and coupled lists stay as they
// are.
void WAbstractQuantumDrawableList::appendElement(QObject* element) { m_elements.items.append(element); }

void WAbstractQuantumDrawableList::append(const QObject* object)
{
    if (!isValid())
        return;
    const QObject* from = object;
    for (WAbstractQuantumDrawableList* l : group()) {
        QObject* e = l->createQuantum(from);
        if (!e)
            return;
        const int n = int(l->m_elements.items.size());
        l->place(n, e);
        emit l->itemAdded(n);
        // The next list makes its element from this one, so only the group's first list, which
        // need not be this one, works from the caller's object.
        from = e;
    }
}

void WAbstractQuantumDrawableList::insert(int index, const QObject* object)
{
    if (!isValid())
        return;
    const QObject* from = object;
    for (WAbstractQuantumDrawableList* l : group()) {
        QObject* e = l->createQuantum(from);
        if (!e)
            return;
        // The narrowed index carries over to the next list: asked for 5 with lists of 3 and 6
        // elements, both insert at 3.
        index = qBound(0, index, int(l->m_elements.items.size()));
        l->place(index, e);
        emit l->itemAdded(index);
        from = e;
    }
}

bool WAbstractQuantumDrawableList::insertAdopted(int index, QObject* object)
{
    if (!isValid())
        return false;
    QObject* first = adoptQuantum(object);
    return first && insertFirst(index, first);
}

QList<QObject*> WAbstractQuantumDrawableList::insertAdoptedRun(int index, const QList<QObject*>& objects)
{
    if (!isValid())
        return objects;
    QList<QObject*> refused;
    // A list coupled with others makes each of them an element too: one at
    // a time, as insertAdopted does.
    if (objects.size() < 2 || group().size() != 1) {
        for (QObject* object : objects) {
            if (insertAdopted(index, object))
                ++index;
            else
                refused.append(object);
        }
        return refused;
    }
    index = qBound(0, index, int(m_elements.items.size()));
    // The whole run is adopted before the list changes, so it goes in with one insertion and one
    // itemsAdded signal.
    QList<QPointer<QObject>> run;
    QList<WDrawable*> places;
    run.reserve(objects.size());
    places.reserve(objects.size());
    for (QObject* object : objects) {
        QObject* element = adoptQuantum(object);
        if (!element) {
            refused.append(object);
            continue;
        }
        run.append(element);
        if (WQuantumContainer* c = containerOf(element)) {
            c->setList(this);
            places.append(c);
        }
    }
    if (run.isEmpty())
        return refused;
    // The places stand in the owner's stacking order as in the list, as
    // place() puts each.
    if (!m_elements.items.isEmpty()) {
        const WDrawable* after = index > 0 ? containerOf(m_elements.items.at(index - 1)) : nullptr;
        const WDrawable* before = index < m_elements.items.size() ? containerOf(m_elements.items.at(index)) : nullptr;
        if (!WDrawable::restackChildren(places, after, before)) {
            // When restacking in one go fails, the places are moved singly: the first in front of
            // the container before the run, or behind the one after it if there is none before,
            // and each further one in front of the place just handled.
            const WDrawable* behind = after;
            for (WDrawable* c : std::as_const(places)) {
                if (behind)
                    c->moveInFrontOf(behind);
                else if (before)
                    c->moveBehind(before);
                behind = c;
            }
        }
    }
    // Opens the gap with null entries that the copy then fills, so the later elements shift only
    // once.
    m_elements.items.insert(index, run.size(), QPointer<QObject>());
    std::copy(run.cbegin(), run.cend(), m_elements.items.begin() + index);
    emit itemsAdded(index, int(run.size()));
    return refused;
}

bool WAbstractQuantumDrawableList::insertFirst(int index, QObject* first)
{
    // This list takes the drawable; the other lists of the group share it,
    // each through a container of its own.
    index = qBound(0, index, int(m_elements.items.size()));
    place(index, first);
    // (Mostly this list alone: no list made for each element put in.)
    QVarLengthArray<QPair<WAbstractQuantumDrawableList*, int>, 4> added{{this, index}};
    for (WAbstractQuantumDrawableList* l : group()) {
        if (l == this)
            continue;
        if (QObject* e = l->createQuantum(first)) {
            // Bounded for each list separately, so a short list does not pull the index down for
            // the others.
            const int at = qBound(0, index, int(l->m_elements.items.size()));
            l->place(at, e);
            added.append({l, at});
        }
    }
    // Signals wait until the group's lists have their new elements, so a handler does not meet a
    // half-finished insertion.
    for (const auto& a : std::as_const(added))
        emit a.first->itemAdded(a.second);
    return true;
}

WDrawable* WAbstractQuantumDrawableList::takeAt(int index)
{
    if (!isValid() || index < 0 || index >= m_elements.items.size())
        return nullptr;
    auto* element = qobject_cast<WQuantumDrawableBase*>(m_elements.items.at(index).data());
    // Read now because the element is deleted in dropFromGroup(); the QPointer turns null should
    // the particle go as well.
    QPointer<WDrawable> particle = element ? element->particleDrawable() : nullptr;
    WQuantumParticleBase* base = element ? element->particleBase() : nullptr;
    // Where it was shown last, so it keeps its place and look while out.
    WQuantumContainer* shown = particle ? qobject_cast<WQuantumContainer*>(particle->parentDrawable()) : nullptr;
    // Read before the drop, as the container may not outlast its element.
    const QRect at = shown ? shown->geometry() : QRect();
    const bool visible = shown ? shown->visible() : true;
    dropFromGroup(index, true);
    if (!particle)
        return nullptr;
    // No list shows it any more: it is a plain drawable again.
    if (base && base->removeNullContainers() == 0) {
        if (auto* adopted = dynamic_cast<WAdoptedParticle*>(base)) {
            delete adopted;
            particle->setPlaced(false);
        }
    }
    if (particle->parentDrawable())
        particle->reparent(nullptr);
    if (shown)
        particle->setSelfGeometry(at);
    particle->setSelfVisible(visible);
    return particle;
}

bool WAbstractQuantumDrawableList::moveRunTo(int from, int count, WAbstractQuantumDrawableList& to, int at)
{
    // The elements themselves change hands and no coupled list is updated, hence both lists must
    // be of one class and alone in their groups.
    if (&to == this || !isValid() || !to.isValid() || typeid(*this) != typeid(to) || from < 0 || count < 0
        || from + count > m_elements.items.size() || group().size() != 1 || to.group().size() != 1)
        return false;
    if (count == 0)
        return true;
    at = qBound(0, at, int(to.m_elements.items.size()));
    const QList<QPointer<QObject>> run = m_elements.items.mid(from, count);
    QList<WDrawable*> containers;
    QList<WQuantumContainer*> places;
    containers.reserve(count);
    places.reserve(count);
    // The whole run is checked before anything moves, so an element whose container is missing or
    // under another owner refuses the move with both lists unchanged.
    for (const QPointer<QObject>& e : run) {
        WQuantumContainer* c = containerOf(e);
        if (!c || c->parentDrawable() != m_owner)
            return false;
        containers.append(c);
        places.append(c);
    }
    // In the other owner's stacking order they follow the container before
    // them in the list, as place() puts each.
    const WDrawable* after = at > 0 ? containerOf(to.m_elements.items.at(at - 1)) : nullptr;
    const WDrawable* before = at < to.m_elements.items.size() ? containerOf(to.m_elements.items.at(at)) : nullptr;
    if (!WDrawable::moveChildren(containers, to.m_owner, after, before))
        return false;
    m_elements.items.remove(from, count);
    // Each place tells only its list of its end (see place()); the
    // elements are the lists', not their owners' children.
    for (qsizetype k = 0; k < count; ++k)
        places.at(k)->setList(&to);
    to.m_elements.items.insert(at, count, QPointer<QObject>());
    std::copy(run.cbegin(), run.cend(), to.m_elements.items.begin() + at);
    // Both lists are final before either signal. Moving 2 from index 1 of a, b, c, d to index 0 of
    // x leaves a, d and b, c, x, announced as itemsRemoved(1, 2) and itemsAdded(0, 2).
    emit itemsRemoved(from, count);
    emit to.itemsAdded(at, count);
    return true;
}

void WAbstractQuantumDrawableList::removeAt(int index)
{
    if (!isValid() || index < 0 || index >= m_elements.items.size())
        return;
    // Unlike in takeAt(), the elements are not told to release their particles before they are
    // deleted.
    dropFromGroup(index, false);
}

void WAbstractQuantumDrawableList::dropFromGroup(int index, bool releaseParticles)
{
    // Elements leave all the lists before the first is deleted, so nothing set off by a deletion
    // finds its counterparts still listed.
    QList<QPointer<QObject>> taken;
    const QList<WAbstractQuantumDrawableList*> lists = group();
    for (WAbstractQuantumDrawableList* l : lists) {
        if (index >= l->m_elements.items.size())
            continue;
        QPointer<QObject> e = l->m_elements.items.takeAt(index);
        if (WQuantumContainer* c = containerOf(e); c && c->list() == l)
            c->setList(nullptr);
        if (releaseParticles)
            if (auto* q = qobject_cast<WQuantumDrawableBase*>(e.data()))
                q->releaseParticle();
        taken << e;
    }
    for (const QPointer<QObject>& e : std::as_const(taken))
        delete e.data();
    for (WAbstractQuantumDrawableList* l : lists)
        emit l->itemRemoved(index);
}

void WAbstractQuantumDrawableList::clear()
{
    // Going from the end leaves the remaining indexes unchanged, and count() is 0 for an invalid
    // list, which ends the loop too.
    while (count() > 0)
        removeAt(count() - 1);
}

int WAbstractQuantumDrawableList::indexOfContainer(const WQuantumContainer* container) const
{
    for (int i = 0; i < m_elements.items.size(); ++i)
        if (containerOf(m_elements.items.at(i)) == container)
            return i;
    return -1;
}

void WAbstractQuantumDrawableList::containerDestroyed(WQuantumContainer* container)
{
    if (!container)
        return;
    // Searched afresh each round, since removals shift the indexes and the container may stand at
    // more than one place.
    for (int i = indexOfContainer(container); i != -1; i = indexOfContainer(container)) {
        for (WAbstractQuantumDrawableList* l : group()) {
            if (i >= l->m_elements.items.size())
                continue;
            // The element itself stays with the list's owner, to go with it.
            QPointer<QObject> e = l->m_elements.items.takeAt(i);
            if (WQuantumContainer* c = containerOf(e); c && c->list() == l)
                c->setList(nullptr);
            if (e && !e->parent())
                e->setParent(l->m_owner);
            emit l->itemRemoved(i);
        }
        // Without a group the loop above takes nothing out, and the search would find the same
        // index forever.
        if (!isValid())
            break;
    }
}

void WAbstractQuantumDrawableList::coupleWith(const WAbstractQuantumDrawableList& other)
{
    // Joining the same group twice would list this one twice and repeat each change in it.
    if (!other.isValid() || other.m_group == m_group)
        return;
    if (isValid())
        detach();
    // Elements already here are not matched with the group's. Removals go by index, so coupled
    // lists need corresponding elements at the same places.
    m_group = other.m_group;
    m_group->lists.append(this);
}

void WAbstractQuantumDrawableList::detach()
{
    if (!m_group)
        return;
    m_group->lists.removeAll(QPointer<WAbstractQuantumDrawableList>(this));
    // Also drops entries of lists already destroyed, which would keep the group from counting as
    // empty.
    m_group->lists.removeAll(QPointer<WAbstractQuantumDrawableList>());
    if (m_group->lists.isEmpty())
        delete m_group.data();
    m_group = nullptr;
}

#include "moc_WAbstractQuantumDrawableList.cpp"
