/*
 * Adds one word with its symbol to a subdocument's wordlist, finding the subdocument by id at each
 * step. Redo keeps the new entry's id, and undo removes that entry.
 */
#include "WCmdAddToWordList.h"

#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

// The word is lowercased once here, and the symbol is copied, so the caller's own may go away.
WCmdAddToWordList::WCmdAddToWordList(WSubdocument* subdocument, const QString& word, const WCmlSymbol& symbol,
                                     QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent), m_subdocument(masterIdOf(subdocument)), m_word(word.toLower()),
      m_symbol(std::make_unique<WCmlSymbol>(symbol))
{
    setCanMerge(false);
}

WCmdAddToWordList::~WCmdAddToWordList() = default;

void WCmdAddToWordList::redo()
{
    WSubdocument* subdocument = subdocumentById(m_subdocument);
    if (!subdocument)
        return;
    WCmlChildObjectList<WCmlSymbol> symbols;
    symbols.append(*m_symbol);
    m_entry = subdocument->assignToWordList(symbols, m_word);
}

void WCmdAddToWordList::undo()
{
    WSubdocument* subdocument = subdocumentById(m_subdocument);
    if (subdocument && !m_entry.isNull())
        subdocument->removeFromWordList(m_entry);
    // Cleared even when the subdocument is gone, so a stale id is never used again.
    m_entry = QUuid();
}

} // namespace nsCmdSubdocument
