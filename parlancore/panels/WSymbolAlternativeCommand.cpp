/*
 * Moves the preferred mark of a word's alternative list to another alternative, and moves it back.
 * The constructor changes nothing: it reads the hashes of the new and the earlier choice and the
 * word's formatting record from the store. redo() and undo() then both go through apply(), which
 * re-marks the list in a copy of the document and merges one sentence of it back.
 */
#include "WSymbolAlternativeCommand.h"

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WDocumentCmlStore.h"

#include <QCoreApplication>

WSymbolAlternativeCommand::WSymbolAlternativeCommand(WDocumentCmlStore* store, const WCmlParserIndex& alternativeList,
                                                     int alternative, std::function<void()> after)
    : m_store(store)
    , m_list(alternativeList)
    , m_alternative(alternative)
    , m_after(std::move(after))
{
    setText(QCoreApplication::translate("WSymbolAlternativeCommand", "Choose symbol"));
    if (!store)
        return;
    if (const auto* list = dynamic_cast<const WCmlAltList*>(store->element(store->indexFor(alternativeList)))) {
        for (int i = 0; i < list->alternatives().size(); ++i) {
            if (list->alternatives().at(i).preferred()) {
                m_previous = i;
                m_previousChoice = list->alternatives().at(i).alternativeHash();
                break;
            }
        }
        // A number outside the list leaves m_chosen empty; redo() and undo() then do no more than
        // run the callback.
        if (alternative >= 0 && alternative < list->alternatives().size())
            m_chosen = list->alternatives().at(alternative).alternativeHash();
    }
    m_hadRecord = store->wordFormatting(store->indexFor(alternativeList), m_previousRecord);
}

WSymbolAlternativeCommand::~WSymbolAlternativeCommand() = default;

void WSymbolAlternativeCommand::apply(const QList<unsigned int>& hashes, const WCmlElementFormattingInfo* record)
{
    if (m_store) {
        const WCmlParserIndex at = m_store->indexFor(m_list);
        const QList<int>& path = at.numericalIndex();
        WCmlParser copy(m_store->cml());
        auto* list = dynamic_cast<WCmlAltList*>(copy.element(copy.indexFor(at)));
        // Empty hashes and hashes not in the list both give -1. The test below tells them apart:
        // the first goes on and clears the marks, the second leaves them alone.
        const int found = list && !hashes.isEmpty() ? int(list->alternativeHashes().indexOf(hashes)) : -1;
        // The path needs two steps because the merge reads path.at(0) and path.at(1).
        if (list && path.size() >= 2 && (found >= 0 || hashes.isEmpty())) {
            for (int i = 0; i < list->alternatives().size(); ++i) {
                WCmlCAlt* alternative = list->alternatives().pointerAt(i);
                // With three alternatives and found at 1 the marks become false, true, false; with
                // found at -1 they all become false.
                alternative->setPreferred(i == found);
                alternative->clearNodeHash();
            }
            list->clearNodeHash();
            if (record)
                m_store->setWordFormatting(at, *record);
            // Only the word's sentence is merged: the paragraph's other
            // words keep their picwords.
            m_store->takeCmlFromParser(copy, false, path.at(0), path.at(1));
        } else if (list && record) {
            // The reading is gone from the list for now: the record keeps
            // the choice for when an answer brings it back.
            m_store->setWordFormatting(at, *record);
        }
    }
    if (m_after)
        m_after();
}

void WSymbolAlternativeCommand::redo()
{
    if (!m_store || m_chosen.isEmpty()) {
        if (m_after)
            m_after();
        return;
    }
    // Starting from the earlier record keeps its other settings. A word that had no record is not
    // given one: apply() gets null instead.
    WCmlElementFormattingInfo record = m_previousRecord;
    if (m_hadRecord) {
        record.setOverridden(true);
        record.setAlternativeHashes(m_chosen);
    }
    apply(m_chosen, m_hadRecord ? &record : nullptr);
}

void WSymbolAlternativeCommand::undo()
{
    if (!m_store || m_chosen.isEmpty()) {
        if (m_after)
            m_after();
        return;
    }
    apply(m_previousChoice, m_hadRecord ? &m_previousRecord : nullptr);
}
