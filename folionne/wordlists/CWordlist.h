#pragma once
#include "CWordlistEntry.h"

#include <QList>
#include <QString>

// A wordlist in memory: an array of owned entries, kept sorted by word (code
// unit order, case-sensitive) and, within a word, by choice number where it
// is used for lookup. Between Reserve and EndLoad the list is loading and
// accepts entries only at its end.
class CWordlist
{
public:
    CWordlist() = default;
    CWordlist(const CWordlist& other);
    CWordlist& operator=(const CWordlist& other);
    ~CWordlist() = default;

    int Reserve(int n);
    void EndLoad();
    int InsertAt(int index, const CWordlistEntry& entry);
    int InsertCopy(int index, const CWordlistEntry& entry) { return InsertAt(index, entry); }
    int Add(const CWordlistEntry& entry) { return InsertAt(Count(), entry); }
    int AddFirst(const CWordlistEntry& entry) { return InsertAt(0, entry); }
    int AddTykLine(int index, const QString& line) { return InsertAt(index, CWordlistEntry::FromTykLine(line)); }
    int AddMoxLine(int index, const QString& line) { return InsertAt(index, CWordlistEntry::FromMoxLine(line)); }
    int AddTykLineAtEnd(const QString& line) { return Add(CWordlistEntry::FromTykLine(line)); }
    int AddMoxLineAtEnd(const QString& line) { return Add(CWordlistEntry::FromMoxLine(line)); }
    void RemoveAt(int index);
    void RemoveFirst() { RemoveAt(0); }
    void RemoveAll();
    // Replaces the first entry of the same word, or inserts before the first
    // greater word, or appends.
    void ReplaceOrInsert(const CWordlistEntry& entry);
    void Sort();
    void SortByPicture();

    int Count() const { return int(m_entries.size()); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    bool IsReady() const { return m_bReady; }
    const CWordlistEntry& At(int index) const { return m_entries.at(index); }
    CWordlistEntry& At(int index) { return m_entries[index]; }

    QString m_strLabel;
    int m_nReserved = -1;
    int m_nFlags = 0;

private:
    QList<CWordlistEntry> m_entries;
    bool m_bReady = true;
};
