#pragma once
#include <QList>
#include <QPointer>
#include <QUndoCommand>

#include <functional>

#include "WCmlElementFormattingInfo.h"
#include "WCmlParserIndex.h"

class WDocumentCmlStore;

// Makes one alternative of a word's alternative list the chosen one, as an
// undoable step; undo gives the list back its earlier choice (which
// alternatives were marked preferred and the word's formatting record).
// The change reaches the store as a merge, so the paragraph showing the
// word follows it; the formatting record keeps the choice across
// re-symbolisation. After either direction the given callback (the
// chooser's refresh) runs.
class WSymbolAlternativeCommand : public QUndoCommand
{
public:
    WSymbolAlternativeCommand(WDocumentCmlStore* store, const WCmlParserIndex& alternativeList, int alternative,
                              std::function<void()> after = {});
    ~WSymbolAlternativeCommand() override;

    void redo() override;
    void undo() override;
    int alternative() const { return m_alternative; }
    // The alternative marked preferred before, -1 when none was.
    int previousAlternative() const { return m_previous; }

private:
    void apply(const QList<bool>& preferred, const WCmlElementFormattingInfo* record);

    QPointer<WDocumentCmlStore> m_store;
    WCmlParserIndex m_list;
    int m_alternative;
    int m_previous = -1;
    QList<bool> m_previousPreferred;
    bool m_hadRecord = false;
    WCmlElementFormattingInfo m_previousRecord;
    std::function<void()> m_after;
};
