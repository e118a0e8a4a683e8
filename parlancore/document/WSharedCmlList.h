#pragma once
#include "WCmlChildObjectList.h"

#include <memory>

// A list of a word's concept codes or symbols that equal lists share: the
// same few words fill a long document, and a copy of their nodes in every
// picword that shows them took a good part of its memory. The shared list
// never changes; setting another one shares or makes another.
template <class T>
class WSharedCmlList
{
public:
    using List = WCmlChildObjectList<T>;

    WSharedCmlList() = default;
    explicit WSharedCmlList(const List& list) { assign(list); }

    // An empty list when none was set.
    const List& get() const;
    void assign(const List& list);
    void clear() { m_list.reset(); }
    bool isEmpty() const { return !m_list || m_list->isEmpty(); }
    bool sharesWith(const WSharedCmlList& other) const { return m_list && m_list == other.m_list; }

    // How many different lists of the kind are alive (for tests).
    static int distinctLists();

private:
    std::shared_ptr<const List> m_list;
};

class WCmlCC;
class WCmlSymbol;
extern template class WSharedCmlList<WCmlCC>;
extern template class WSharedCmlList<WCmlSymbol>;
