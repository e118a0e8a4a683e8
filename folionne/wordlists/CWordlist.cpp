/*
 * Keeps the entry array of a wordlist and guards changes to it. Loading runs Reserve, then
 * additions at the end, then EndLoad; until EndLoad, InsertAt refuses other places. Sort puts the
 * array into the order that searches by word rely on, and SortByPicture breaks that order until
 * Sort runs again.
 */
#include "CWordlist.h"

#include <algorithm>

// A copy starts ready, even when it is taken from a list that is still loading.
CWordlist::CWordlist(const CWordlist& other)
    : m_strLabel(other.m_strLabel), m_nReserved(other.m_nReserved), m_nFlags(other.m_nFlags),
      m_entries(other.m_entries), m_bReady(true)
{
}

CWordlist& CWordlist::operator=(const CWordlist& other)
{
    m_strLabel = other.m_strLabel;
    m_nReserved = other.m_nReserved;
    m_nFlags = other.m_nFlags;
    m_entries = other.m_entries;
    m_bReady = true;
    return *this;
}

int CWordlist::Reserve(int n)
{
    m_entries.reserve(qMax(0, n) + m_entries.size());
    m_bReady = false;
    return Count();
}

void CWordlist::EndLoad()
{
    m_entries.squeeze();
    m_bReady = true;
}

int CWordlist::InsertAt(int index, const CWordlistEntry& entry)
{
    if (!m_bReady && index != Count())
        return 0;
    if (index < 0 || index > Count())
        return 0;
    m_entries.insert(index, entry);
    return 1;
}

void CWordlist::RemoveAt(int index)
{
    if (index >= 0 && index < Count())
        m_entries.removeAt(index);
}

void CWordlist::RemoveAll()
{
    m_entries.clear();
}

void CWordlist::ReplaceOrInsert(const CWordlistEntry& entry)
{
    for (int i = 0; i < Count(); ++i) {
        const int c = QString::compare(m_entries.at(i).m_strWord, entry.m_strWord, Qt::CaseSensitive);
        if (c == 0) {
            m_entries[i] = entry;
            return;
        }
        // In a sorted list the first greater word proves that the word is absent, so the search
        // can end here: "bee" goes between "ant" and "cat".
        if (c > 0) {
            m_entries.insert(i, entry);
            return;
        }
    }
    m_entries.append(entry);
}

void CWordlist::Sort()
{
    std::sort(m_entries.begin(), m_entries.end(), [](const CWordlistEntry& a, const CWordlistEntry& b) {
        const int c = QString::compare(a.m_strWord, b.m_strWord, Qt::CaseSensitive);
        // std::sort does not keep the order of equal items, so the choice number decides within a
        // word.
        return c != 0 ? c < 0 : a.m_nChoice < b.m_nChoice;
    });
}

void CWordlist::SortByPicture()
{
    std::sort(m_entries.begin(), m_entries.end(), [](const CWordlistEntry& a, const CWordlistEntry& b) {
        const int c = QString::compare(a.m_strPicture, b.m_strPicture, Qt::CaseSensitive);
        return c != 0 ? c < 0 : a.m_nChoice < b.m_nChoice;
    });
}
