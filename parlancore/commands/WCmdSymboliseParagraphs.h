#pragma once
#include "WSubdocumentUndoCommand.h"

#include <QList>
#include <QUuid>

namespace nsCmdSubdocument {

// The last step of an edit that ends by having paragraphs symbolised anew
// (a retext: every paragraph holding the new text): each redo asks for it
// again, so that redoing the edit ends in the same document as doing it.
// Undo leaves it to the steps before it, which put the text back.
class WCmdSymboliseParagraphs : public WSubdocumentUndoCommand
{
public:
    WCmdSymboliseParagraphs(WSubdocument* subdocument, const QList<int>& paragraphs, QUndoCommand* parent = nullptr);
    ~WCmdSymboliseParagraphs() override;

    void redo() override;
    void undo() override {}
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSymboliseParagraphs"); }

private:
    QUuid m_subdocument;
    QList<int> m_paragraphs;
};

} // namespace nsCmdSubdocument
