#pragma once
#include "WDocumentRange.h"
#include "WSubdocumentUndoCommand.h"

#include <memory>

class WCml;

namespace nsCmdSubdocument {

// The highlighted range deleted. The document's words before the first
// deletion are kept, and undo puts them back whole, with their readings
// and symbols.
class WCmdDeleteHighlight : public WSubdocumentUndoCommand
{
public:
    explicit WCmdDeleteHighlight(const WDocumentRange& range);
    ~WCmdDeleteHighlight() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdDeleteHighlight"); }

    bool copied() const { return m_copied; }

private:
    WDocumentRange m_range;
    std::unique_ptr<WCml> m_contents;
    bool m_copied = false;
};

} // namespace nsCmdSubdocument
