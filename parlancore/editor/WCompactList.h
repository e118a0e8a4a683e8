#ifndef WCOMPACTLIST_H
#define WCOMPACTLIST_H

#include <QList>

#include <memory>

// A list that takes the room of one pointer while it is empty: for tables
// with a place for every paragraph of a document, of which most stay empty
// (a page's body keys only the paragraphs its page shows). It reads as the
// QList it holds; an empty list assigned, or clear(), lets its room go.
template <class T>
class WCompactList
{
public:
    using iterator = typename QList<T>::iterator;
    using const_iterator = typename QList<T>::const_iterator;

    WCompactList() = default;
    WCompactList(QList<T> items) { assign(std::move(items)); }
    WCompactList(const WCompactList &other) { assign(other.list()); }
    WCompactList(WCompactList &&other) noexcept = default;
    WCompactList &operator=(const WCompactList &other)
    {
        if (this != &other)
            assign(other.list());
        return *this;
    }
    WCompactList &operator=(WCompactList &&other) noexcept = default;
    WCompactList &operator=(QList<T> items)
    {
        assign(std::move(items));
        return *this;
    }

    operator const QList<T> &() const { return list(); }
    const QList<T> &list() const
    {
        static const QList<T> none;
        return m_items ? *m_items : none;
    }
    // The list to change in place (made when there is none).
    QList<T> &edit()
    {
        if (!m_items)
            m_items = std::make_unique<QList<T>>();
        return *m_items;
    }

    qsizetype size() const { return m_items ? m_items->size() : 0; }
    bool isEmpty() const { return size() == 0; }
    qsizetype capacity() const { return m_items ? m_items->capacity() : 0; }
    void append(const QList<T> &items) { edit().append(items); }
    void clear() { m_items.reset(); }

    // (Null iterators, equal, while there is no list.)
    iterator begin() { return m_items ? m_items->begin() : iterator(); }
    iterator end() { return m_items ? m_items->end() : iterator(); }
    const_iterator begin() const { return list().begin(); }
    const_iterator end() const { return list().end(); }

private:
    void assign(QList<T> items)
    {
        if (items.isEmpty())
            m_items.reset();
        else if (m_items)
            *m_items = std::move(items);
        else
            m_items = std::make_unique<QList<T>>(std::move(items));
    }

    std::unique_ptr<QList<T>> m_items;
};

// As a place of a WRunList, an empty list is the common value.
template <class T>
bool runListSame(const WCompactList<T> &a, const WCompactList<T> &b)
{
    return a.isEmpty() && b.isEmpty();
}

// Its one pointer moves as bytes: a table of them opens and closes up
// over a place by moving memory, not each entry in turn (a Return makes a
// place in the table of every page's body).
template <class T>
Q_DECLARE_TYPEINFO_BODY(WCompactList<T>, Q_RELOCATABLE_TYPE);

#endif
