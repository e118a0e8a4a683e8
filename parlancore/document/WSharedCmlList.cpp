#include "WSharedCmlList.h"

#include "WCmlCC.h"
#include "WCmlSymbol.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <vector>

namespace {

// A picword reads a concept code's fields only (the symbols are looked up
// by them); which node of the document the code was is the document's to
// know, so equal codes of different words share one list.
size_t hashOf(const WCmlCC& cc, size_t seed) { return qHashMulti(seed, qHash(cc)); }
bool sameNode(const WCmlCC& a, const WCmlCC& b) { return a == b; }
void forgetPlace(WCmlCC& cc) { cc.setNodeUuid(QUuid()); }

// A symbol is shared only with one equal in every field a copy carries, its
// identifier too: it must read exactly as the copy it replaces.
size_t hashOf(const WCmlSymbol& s, size_t seed)
{
    return qHashMulti(seed, int(s.symset()), s.main(), s.topleft(), s.topright(), s.bottomleft(), s.bottomright(),
                      s.fullleft(), s.fullright(), s.top(), s.extra(), s.nodeUuid());
}
bool sameNode(const WCmlSymbol& a, const WCmlSymbol& b)
{
    return a == b && a.nodeUuid() == b.nodeUuid() && a.isProtected() == b.isProtected();
}
void forgetPlace(WCmlSymbol&) {}

template <class T>
bool sameNodes(const WCmlChildObjectList<T>& a, const WCmlChildObjectList<T>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!sameNode(a.at(i), b.at(i)))
            return false;
    return true;
}

template <class T>
size_t hashOfList(const WCmlChildObjectList<T>& list)
{
    size_t h = size_t(list.size());
    for (int i = 0; i < list.size(); ++i)
        h = hashOf(list.at(i), h);
    return h;
}

// The lists alive, by the hash of their contents. Entries whose list went
// are dropped when their hash is looked up, and all at once when they have
// come to outnumber the live ones.
template <class T>
struct Table {
    using List = WCmlChildObjectList<T>;
    QMutex mutex;
    QHash<size_t, std::vector<std::weak_ptr<const List>>> lists;
    qsizetype entries = 0;
    qsizetype sweepAt = 1024;

    void sweep()
    {
        entries = 0;
        for (auto it = lists.begin(); it != lists.end();) {
            auto& v = it.value();
            std::erase_if(v, [](const std::weak_ptr<const List>& w) { return w.expired(); });
            entries += qsizetype(v.size());
            it = v.empty() ? lists.erase(it) : std::next(it);
        }
        sweepAt = qMax<qsizetype>(1024, entries * 2);
    }
};

template <class T>
Table<T>& table()
{
    static Table<T> t;
    return t;
}

} // namespace

template <class T>
const typename WSharedCmlList<T>::List& WSharedCmlList<T>::get() const
{
    static const List empty;
    return m_list ? *m_list : empty;
}

template <class T>
void WSharedCmlList<T>::assign(const List& list)
{
    if (list.isEmpty()) {
        m_list.reset();
        return;
    }
    if (m_list && sameNodes(*m_list, list))
        return;
    const size_t h = hashOfList(list);
    Table<T>& t = table<T>();
    QMutexLocker lock(&t.mutex);
    auto& bucket = t.lists[h];
    const auto before = bucket.size();
    std::erase_if(bucket, [](const std::weak_ptr<const List>& w) { return w.expired(); });
    t.entries -= qsizetype(before - bucket.size());
    for (const std::weak_ptr<const List>& w : bucket) {
        if (std::shared_ptr<const List> known = w.lock(); known && sameNodes(*known, list)) {
            m_list = std::move(known);
            return;
        }
    }
    // A list of its own, owned by nobody: its nodes keep no parent.
    auto* copy = new List;
    *copy = list;
    for (int i = 0; i < copy->size(); ++i)
        forgetPlace(*copy->pointerAt(i));
    std::shared_ptr<const List> made(copy);
    bucket.push_back(made);
    m_list = std::move(made);
    if (++t.entries > t.sweepAt)
        t.sweep();
}

template <class T>
int WSharedCmlList<T>::distinctLists()
{
    Table<T>& t = table<T>();
    QMutexLocker lock(&t.mutex);
    t.sweep();
    return int(t.entries);
}

template class WSharedCmlList<WCmlCC>;
template class WSharedCmlList<WCmlSymbol>;
