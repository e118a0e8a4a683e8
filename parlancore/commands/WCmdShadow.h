#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shadowed text on or off over a range.
// Undo gives every element its own former formatting back.
class WCmdShadow : public WCmdChangeFormatting
{
public:
    WCmdShadow(WSubdocument* subdocument, bool shadow, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdShadow"); }
};

} // namespace nsCmdSubdocument
