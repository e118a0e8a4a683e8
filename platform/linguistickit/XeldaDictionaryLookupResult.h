#pragma once

#include "XeldaDictionaryEntry.h"
#include "XeldaSensesList.h"

#include <QList>

namespace Xelda {

// Entries found by a dictionary look-up and the token list it worked on.
class DictionaryLookupResult : public Result
{
public:
    int Type() const override { return DictionaryLookupType; }
    const QList<DictionaryEntry>& GetEntries() const { return m_entries; }
    const SensesList& GetTokens() const { return m_tokens; }
    SensesList& tokens() { return m_tokens; }
    void AppendEntry(const DictionaryEntry& e) { m_entries.append(e); }

private:
    QList<DictionaryEntry> m_entries;
    SensesList m_tokens;
};

} // namespace Xelda
