#pragma once
#include "WDocumentRange.h"
#include "WParagraphSnapshot.h"
#include "WSubdocumentUndoCommand.h"

namespace nsCmdSubdocument {

// The highlighted range deleted. The paragraphs the range covers are kept
// before the first deletion, and undo puts them back whole, with their
// readings, symbols and formatting.
class WCmdDeleteHighlight : public WSubdocumentUndoCommand
{
public:
    explicit WCmdDeleteHighlight(const WDocumentRange& range);
    ~WCmdDeleteHighlight() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdDeleteHighlight"); }

    bool copied() const { return m_before.isValid(); }

private:
    WDocumentRange m_range;
    WParagraphSnapshot m_before;
    WParagraphSnapshot m_after;
};

} // namespace nsCmdSubdocument
