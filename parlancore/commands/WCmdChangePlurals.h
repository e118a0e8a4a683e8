#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the plural qualifiers of the words a range
// touches. Undo leaves the highlight.
// Undo gives every element its own former formatting back.
class WCmdChangePlurals : public WCmdChangeFormatting
{
public:
    WCmdChangePlurals(WSubdocument* subdocument, bool show, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangePlurals"); }
};

} // namespace nsCmdSubdocument
