#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the demonstrative qualifiers of the words a range
// touches. Undo leaves the highlight.
// Undo gives every element its own former formatting back.
class WCmdChangeDemos : public WCmdChangeFormatting
{
public:
    WCmdChangeDemos(WSubdocument* subdocument, bool show, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeDemos"); }
};

} // namespace nsCmdSubdocument
