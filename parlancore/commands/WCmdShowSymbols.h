#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the symbols of the words a range touches.
// Undo gives every element its own former formatting back.
class WCmdShowSymbols : public WCmdChangeFormatting
{
public:
    WCmdShowSymbols(WSubdocument* subdocument, bool show, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdShowSymbols"); }
};

} // namespace nsCmdSubdocument
