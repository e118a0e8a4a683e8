#pragma once
#include "WDocumentRange.h"
#include "WParagraphSnapshot.h"
#include "WSubdocument.h"
#include "WSubdocumentUndoCommand.h"

#include <memory>

namespace nsCmdSubdocument {

// The highlighted range deleted. The paragraphs the range covers are kept
// before the first deletion, and undo puts them back whole, with their
// readings, symbols and formatting. The paragraphs the deletion let go
// whole stay with the step, their words made, for the undo to show again.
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
    std::shared_ptr<WSubdocument::KeptWords> m_kept;
};

} // namespace nsCmdSubdocument
