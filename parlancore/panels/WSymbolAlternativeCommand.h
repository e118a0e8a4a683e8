#pragma once
#include <QList>
#include <QPointer>
#include <QUndoCommand>

#include <functional>

#include "WCmlElementFormattingInfo.h"
#include "WCmlParserIndex.h"

class WDocumentCmlStore;

// Makes one alternative of a word's alternative list the chosen one, as an
// undoable step; undo gives the list back its earlier choice (the
// alternative chosen before, or none, and the word's formatting record).
// Both are kept by identity, the hashes of the alternative's words and
// pictures, as the document keeps a choice: a late symbolisation answer
// that reorders the alternatives meanwhile does not make undo or redo
// choose another picture. The change reaches the store as a merge, so the
// paragraph showing the word follows it; the formatting record keeps the
// choice across re-symbolisation. After either direction the given
// callback (the chooser's refresh) runs.
class WSymbolAlternativeCommand : public QUndoCommand
{
public:
    WSymbolAlternativeCommand(WDocumentCmlStore* store, const WCmlParserIndex& alternativeList, int alternative,
                              std::function<void()> after = {});
    ~WSymbolAlternativeCommand() override;

    void redo() override;
    void undo() override;
    // The chosen alternative's place when the command was made.
    int alternative() const { return m_alternative; }
    // The alternative marked preferred before, -1 when none was.
    int previousAlternative() const { return m_previous; }

private:
    // The alternative with these hashes becomes the only one preferred
    // (none for empty hashes); one no longer in the list changes no mark.
    void apply(const QList<unsigned int>& hashes, const WCmlElementFormattingInfo* record);

    QPointer<WDocumentCmlStore> m_store;
    WCmlParserIndex m_list;
    int m_alternative;
    int m_previous = -1;
    QList<unsigned int> m_chosen;
    QList<unsigned int> m_previousChoice;
    bool m_hadRecord = false;
    WCmlElementFormattingInfo m_previousRecord;
    std::function<void()> m_after;
};
