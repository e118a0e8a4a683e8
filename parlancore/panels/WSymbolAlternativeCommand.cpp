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
            const bool preferred = list->alternatives().at(i).preferred();
            m_previousPreferred.append(preferred);
            if (preferred && m_previous < 0)
                m_previous = i;
        }
    }
    m_hadRecord = store->wordFormatting(store->indexFor(alternativeList), m_previousRecord);
}

WSymbolAlternativeCommand::~WSymbolAlternativeCommand() = default;

void WSymbolAlternativeCommand::apply(const QList<bool>& preferred, const WCmlElementFormattingInfo* record)
{
    if (m_store) {
        const WCmlParserIndex at = m_store->indexFor(m_list);
        const QList<int>& path = at.numericalIndex();
        WCmlParser copy(m_store->cml());
        auto* list = dynamic_cast<WCmlAltList*>(copy.element(copy.indexFor(at)));
        if (list && path.size() >= 2 && preferred.size() == list->alternatives().size()) {
            for (int i = 0; i < list->alternatives().size(); ++i) {
                WCmlCAlt* alternative = list->alternatives().pointerAt(i);
                alternative->setPreferred(preferred.at(i));
                alternative->clearNodeHash();
            }
            list->clearNodeHash();
            if (record)
                m_store->setWordFormatting(at, *record);
            // Only the word's sentence is merged: the paragraph's other
            // words keep their picwords.
            m_store->takeCmlFromParser(copy, false, path.at(0), path.at(1));
        }
    }
    if (m_after)
        m_after();
}

void WSymbolAlternativeCommand::redo()
{
    if (!m_store || m_alternative < 0 || m_alternative >= m_previousPreferred.size()) {
        if (m_after)
            m_after();
        return;
    }
    QList<bool> preferred(m_previousPreferred.size(), false);
    preferred[m_alternative] = true;
    WCmlElementFormattingInfo record = m_previousRecord;
    const auto* list = dynamic_cast<const WCmlAltList*>(m_store->element(m_store->indexFor(m_list)));
    if (m_hadRecord && list) {
        record.setOverridden(true);
        // The recorded hash is the alternative's own, without the mark.
        WCmlCAlt chosen = list->alternatives().at(m_alternative);
        chosen.setPreferred(false);
        chosen.clearNodeHash();
        record.setAlternativeHashes(chosen.alternativeHash());
    }
    apply(preferred, m_hadRecord ? &record : nullptr);
}

void WSymbolAlternativeCommand::undo()
{
    apply(m_previousPreferred, m_hadRecord ? &m_previousRecord : nullptr);
}
