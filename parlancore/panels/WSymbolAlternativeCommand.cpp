#include "WSymbolAlternativeCommand.h"

#include "WCmlAltList.h"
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
    if (store)
        if (const auto* list = dynamic_cast<const WCmlAltList*>(store->element(alternativeList)))
            m_previous = list->preferredAlternativeIndex();
}

WSymbolAlternativeCommand::~WSymbolAlternativeCommand() = default;

void WSymbolAlternativeCommand::apply(int alternative)
{
    if (m_store && alternative >= 0)
        m_store->chooseAlternative(m_list, alternative);
    if (m_after)
        m_after();
}

void WSymbolAlternativeCommand::redo()
{
    apply(m_alternative);
}

void WSymbolAlternativeCommand::undo()
{
    apply(m_previous);
}
