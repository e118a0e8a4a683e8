#ifndef WCMLCHILDOBJECTLIST_H
#define WCMLCHILDOBJECTLIST_H

#include <QDataStream>
#include <QList>

#include "WCmlNode.h"

// Owning list of child nodes of one class (value form). Every element is a
// heap copy owned by the list and, when the list has an owner, parented to
// it. Copies of a list are always deep: an edit of a copy never reaches the
// source. Every change clears the owner's subtree hash.
template <class T>
class WCmlChildObjectList
{
public:
    typedef typename QList<T *>::const_iterator const_iterator;

    explicit WCmlChildObjectList(WCmlNode *owner = nullptr) : m_owner(owner) {}

    // A copy standing on its own belongs to no node: its nodes name no
    // parent, and its changes reach no node's hash (the source's node may
    // be gone by then). A node copying its lists assigns them to its own.
    WCmlChildObjectList(const WCmlChildObjectList &other)
        : m_owner(nullptr)
    {
        copyElements(other);
    }

    ~WCmlChildObjectList() { deleteAll(); }

    WCmlChildObjectList &operator=(const WCmlChildObjectList &other)
    {
        if (this == &other)
            return *this;
        QList<T *> old = m_items;
        m_items.clear();
        copyElements(other);
        for (int i = int(old.size()) - 1; i >= 0; --i) {
            old[i]->setParentNode(nullptr);
            delete old[i];
        }
        changed();
        return *this;
    }

    WCmlNode *owner() const { return m_owner; }

    int size() const { return int(m_items.size()); }
    int count() const { return size(); }
    bool isEmpty() const { return m_items.isEmpty(); }

    const T &at(int i) const { return *m_items.at(i); }
    const T &operator[](int i) const { return *m_items.at(i); }
    T &operator[](int i)
    {
        changed();
        return *m_items[i];
    }
    const T &first() const { return *m_items.first(); }
    const T &last() const { return *m_items.last(); }
    // Direct access to a stored node without marking the list changed.
    T *pointerAt(int i) const { return m_items.at(i); }
    const QList<T *> &pointers() const { return m_items; }

    const_iterator begin() const { return m_items.constBegin(); }
    const_iterator end() const { return m_items.constEnd(); }
    const_iterator constBegin() const { return m_items.constBegin(); }
    const_iterator constEnd() const { return m_items.constEnd(); }

    void append(const T &value) { insert(size(), value); }
    void prepend(const T &value) { insert(0, value); }
    void insert(int index, const T &value)
    {
        T *copy = new T(value);
        adopt(copy);
        m_items.insert(qBound(0, index, size()), copy);
        changed();
    }
    // Takes over a heap node.
    void insertPointer(int index, T *node)
    {
        adopt(node);
        m_items.insert(qBound(0, index, size()), node);
        changed();
    }
    void appendPointer(T *node) { insertPointer(size(), node); }
    // Removes the node from the list without deleting it; the caller owns it.
    T *takePointerAt(int index)
    {
        T *node = m_items.takeAt(index);
        changed();
        return node;
    }

    T takeAt(int index)
    {
        T *node = m_items.takeAt(index);
        T copy(*node);
        node->setParentNode(nullptr);
        delete node;
        changed();
        return copy;
    }
    T takeFirst() { return takeAt(0); }

    void removeAt(int index)
    {
        if (index < 0 || index >= size())
            return;
        T *node = m_items.takeAt(index);
        node->setParentNode(nullptr);
        delete node;
        changed();
    }

    void clear()
    {
        deleteAll();
        changed();
    }

    bool operator==(const WCmlChildObjectList &other) const
    {
        if (size() != other.size())
            return false;
        for (int i = 0; i < size(); ++i) {
            if (!(*m_items.at(i) == *other.m_items.at(i)))
                return false;
        }
        return true;
    }
    bool operator!=(const WCmlChildObjectList &other) const { return !(*this == other); }

private:
    void copyElements(const WCmlChildObjectList &other)
    {
        for (T *item : other.m_items) {
            T *copy = new T(*item);
            adopt(copy);
            m_items.append(copy);
        }
    }
    void adopt(T *node)
    {
        if (m_owner)
            node->setParentNode(m_owner);
    }
    void deleteAll()
    {
        QList<T *> old = m_items;
        m_items.clear();
        for (int i = int(old.size()) - 1; i >= 0; --i) {
            old[i]->setParentNode(nullptr);
            delete old[i];
        }
    }
    void changed()
    {
        if (m_owner)
            m_owner->clearSubtreeHash();
    }

    QList<T *> m_items;
    WCmlNode *m_owner;
};

// Pointer form: the base of the element lists of the three element families.
// Appending hands an element over; the family list classes delete their
// elements in clear() and their destructors.
template <class E>
class WCmlChildObjectList<E *>
{
public:
    typedef typename QList<E *>::const_iterator const_iterator;

    explicit WCmlChildObjectList(WCmlNode *owner = nullptr) : m_owner(owner) {}

    WCmlNode *owner() const { return m_owner; }
    int size() const { return int(m_items.size()); }
    int count() const { return size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    E *at(int i) const { return m_items.at(i); }
    E *operator[](int i) const { return m_items.at(i); }
    E *first() const { return m_items.first(); }
    E *last() const { return m_items.last(); }
    const QList<E *> &pointers() const { return m_items; }
    const_iterator begin() const { return m_items.constBegin(); }
    const_iterator end() const { return m_items.constEnd(); }
    const_iterator constBegin() const { return m_items.constBegin(); }
    const_iterator constEnd() const { return m_items.constEnd(); }
    int indexOf(const E *element) const { return int(m_items.indexOf(const_cast<E *>(element))); }

    void append(E *element) { insert(size(), element); }
    // Room for `n` elements in all: a list filled to a size known before
    // (one read) then takes that room and no more.
    void reserve(int n) { m_items.reserve(n); }
    void insert(int index, E *element)
    {
        if (!element)
            return;
        m_items.insert(qBound(0, index, size()), element);
        if (m_owner)
            element->setParentNode(m_owner);
        changed();
    }
    E *takeFirst() { return takeAt(0); }
    E *takeAt(int index)
    {
        E *element = m_items.takeAt(index);
        changed();
        return element;
    }

protected:
    WCmlChildObjectList(const WCmlChildObjectList &) = delete;
    WCmlChildObjectList &operator=(const WCmlChildObjectList &) = delete;

    // For the family lists: their destructors (no owner to tell), clear(),
    // copies through the family's copy function, and element-wise equality.
    void deleteElementsQuietly()
    {
        while (!m_items.isEmpty())
            delete m_items.takeFirst();
    }
    void deleteElements()
    {
        while (!isEmpty())
            delete takeFirst();
    }
    template <class Copy>
    void copyElements(const WCmlChildObjectList &other, Copy copy)
    {
        deleteElements();
        for (E *element : other.m_items)
            append(copy(*element));
    }
    bool sameElements(const WCmlChildObjectList &other) const
    {
        if (size() != other.size())
            return false;
        for (int i = 0; i < size(); ++i) {
            if (!(*at(i) == *other.at(i)))
                return false;
        }
        return true;
    }

    void changed()
    {
        if (m_owner)
            m_owner->clearSubtreeHash();
    }

    QList<E *> m_items;
    WCmlNode *m_owner;
};

// Stream form of a value-form list: quint32 count, then each element. The
// reader stops at the end of the data whatever count was announced.
template <class T>
QDataStream &operator<<(QDataStream &stream, const WCmlChildObjectList<T> &list)
{
    stream << quint32(list.size());
    for (T *item : list)
        stream << *item;
    return stream;
}

template <class T>
QDataStream &operator>>(QDataStream &stream, WCmlChildObjectList<T> &list)
{
    list.clear();
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count; ++i) {
        if (stream.status() != QDataStream::Ok || stream.atEnd())
            break;
        T *item = new T;
        stream >> *item;
        if (stream.status() != QDataStream::Ok) {
            delete item;
            break;
        }
        list.appendPointer(item);
    }
    return stream;
}

#endif
