#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the comparative and superlative endings qualifiers of the words a range
// touches. Undo leaves the highlight.
// Undo gives every element its own former formatting back.
class WCmdChangeErEst : public WCmdChangeFormatting
{
public:
    WCmdChangeErEst(WSubdocument* subdocument, bool show, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeErEst"); }
};

} // namespace nsCmdSubdocument
