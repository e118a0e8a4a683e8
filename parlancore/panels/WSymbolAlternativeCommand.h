#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <functional>

#include "WCmlParserIndex.h"

class WDocumentCmlStore;

// Makes one alternative of a word's alternative list the chosen one, as an
// undoable step; undo gives the list back its earlier choice. The store
// keeps the choice across re-symbolisation. After either direction the
// given callback (the chooser's refresh) runs.
class WSymbolAlternativeCommand : public QUndoCommand
{
public:
    WSymbolAlternativeCommand(WDocumentCmlStore* store, const WCmlParserIndex& alternativeList, int alternative,
                              std::function<void()> after = {});
    ~WSymbolAlternativeCommand() override;

    void redo() override;
    void undo() override;
    int alternative() const { return m_alternative; }
    int previousAlternative() const { return m_previous; }

private:
    void apply(int alternative);

    QPointer<WDocumentCmlStore> m_store;
    WCmlParserIndex m_list;
    int m_alternative;
    int m_previous = -1;
    std::function<void()> m_after;
};
