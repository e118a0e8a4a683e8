#ifndef WRUNLIST_H
#define WRUNLIST_H

#include <QList>

#include <iterator>
#include <utility>

// Whether a place of a WRunList holds its common value (equality unless a
// type says otherwise next to its own declaration).
template <class T>
bool runListSame(const T &a, const T &b)
{
    return a == b;
}

// A list of places of which all but one run hold the same value (the
// common one): a page's body has a place for every paragraph of the
// document, and all but those of its own page hold the one hidden stand-in
// and no keys. Only the run takes room; the places before and after it
// are counted. It reads as a QList of the same places; writing a place
// outside the run (operator[]) stretches the run to it, and a change of
// the list's length lets go of the common values at the run's ends.
// It can keep one place in step with its changes (the mark), for a reader
// that knows every place from there on as it left it.
template <class T>
class WRunList
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;
        const_iterator(const WRunList *list, qsizetype i) : m_list(list), m_i(i) {}
        const T &operator*() const { return m_list->at(m_i); }
        const T *operator->() const { return &m_list->at(m_i); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_i;
            return was;
        }
        qsizetype operator-(const const_iterator &other) const { return m_i - other.m_i; }
        bool operator==(const const_iterator &other) const { return m_i == other.m_i; }
        bool operator!=(const const_iterator &other) const { return m_i != other.m_i; }

    private:
        const WRunList *m_list = nullptr;
        qsizetype m_i = 0;
    };

    WRunList() = default;

    // The value of every place outside the run. Places already outside it
    // keep what they held: the run first stretches over them.
    void setCommon(const T &common)
    {
        if (runListSame(common, m_common))
            return;
        if (m_size > 0)
            stretchTo(0, m_size - 1);
        m_common = common;
        trim();
    }
    const T &common() const { return m_common; }

    qsizetype size() const { return m_size; }
    qsizetype count() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The places that take room of their own.
    qsizetype runLength() const { return m_run.size(); }

    const T &at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_size);
        return inRun(i) ? m_run.at(i - m_from) : m_common;
    }
    const T &operator[](qsizetype i) const { return at(i); }
    T value(qsizetype i) const { return i >= 0 && i < m_size ? at(i) : T(); }
    const T &first() const { return at(0); }
    const T &last() const { return at(m_size - 1); }

    // The place to write: the run stretches to it.
    T &operator[](qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < m_size);
        if (m_mark >= 0 && i >= m_mark)
            m_mark = i + 1;
        stretchTo(i, i);
        return m_run[i - m_from];
    }
    void replace(qsizetype i, const T &value)
    {
        if (!inRun(i) && runListSame(value, m_common))
            return;
        (*this)[i] = value;
        trim();
    }

    void insert(qsizetype i, qsizetype n, const T &value)
    {
        Q_ASSERT(i >= 0 && i <= m_size && n >= 0);
        if (n <= 0)
            return;
        if (m_mark >= 0)
            m_mark = i < m_mark ? m_mark + n : i + n;
        if (m_run.isEmpty() || i <= m_from)
            m_from = m_run.isEmpty() ? 0 : m_from + n;
        else if (i < m_from + m_run.size())
            m_run.insert(i - m_from, n, m_common);
        m_size += n;
        if (!runListSame(value, m_common)) {
            stretchTo(i, i + n - 1);
            for (qsizetype k = i; k < i + n; ++k)
                m_run[k - m_from] = value;
        }
        trim();
    }
    void insert(qsizetype i, const T &value) { insert(i, 1, value); }
    void append(const T &value) { insert(m_size, 1, value); }

    void remove(qsizetype i, qsizetype n = 1)
    {
        Q_ASSERT(i >= 0 && n >= 0 && i + n <= m_size);
        if (n <= 0)
            return;
        if (m_mark > i)
            m_mark = m_mark >= i + n ? m_mark - n : i;
        if (!m_run.isEmpty()) {
            const qsizetype end = m_from + m_run.size();
            const qsizetype from = qMax(i, m_from);
            const qsizetype to = qMin(i + n, end);
            if (from < to)
                m_run.remove(from - m_from, to - from);
            // The places taken out before the run.
            m_from -= qBound(qsizetype(0), qMin(i + n, m_from) - i, n);
        }
        m_size -= n;
        trim();
    }
    void removeAt(qsizetype i) { remove(i, 1); }
    void removeLast() { remove(m_size - 1, 1); }
    T takeAt(qsizetype i)
    {
        T taken = at(i);
        remove(i, 1);
        return taken;
    }
    void clear()
    {
        m_mark = -1;
        m_run.clear();
        m_from = 0;
        m_size = 0;
    }
    // (The run grows as places are written: nothing is kept ahead.)
    void reserve(qsizetype) {}
    // The mark: a place from which on every place is one the list held,
    // unwritten, when the mark was set (-1: none). Places put in or taken
    // out before it move it with the places after them; a place written,
    // or put in, at or after it moves it past that place. A cleared
    // list forgets it. (A place written with what it held moves it too.)
    void setMark(qsizetype at) { m_mark = at >= 0 ? qMin(at, m_size) : -1; }
    qsizetype mark() const { return m_mark; }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    bool inRun(qsizetype i) const { return i >= m_from && i < m_from + m_run.size(); }
    // The run, stretched with common values over places [from, to].
    void stretchTo(qsizetype from, qsizetype to)
    {
        if (m_run.isEmpty()) {
            m_from = from;
            m_run.insert(0, to - from + 1, m_common);
            return;
        }
        if (from < m_from) {
            m_run.insert(0, m_from - from, m_common);
            m_from = from;
        }
        const qsizetype end = m_from + m_run.size();
        if (to >= end)
            m_run.insert(m_run.size(), to - end + 1, m_common);
    }
    // The common values at the run's ends leave it.
    void trim()
    {
        qsizetype tail = 0;
        while (tail < m_run.size() && runListSame(m_run.at(m_run.size() - 1 - tail), m_common))
            ++tail;
        if (tail > 0)
            m_run.remove(m_run.size() - tail, tail);
        qsizetype head = 0;
        while (head < m_run.size() && runListSame(m_run.at(head), m_common))
            ++head;
        if (head > 0) {
            m_run.remove(0, head);
            m_from += head;
        }
        if (m_run.isEmpty()) {
            m_from = 0;
            // A long run that went lets its room go.
            m_run.squeeze();
        }
    }

    QList<T> m_run;
    qsizetype m_from = 0;
    qsizetype m_size = 0;
    T m_common{};
    qsizetype m_mark = -1;
};

#endif
