#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Underline on or off over a range.
// Undo gives every element its own former formatting back.
class WCmdUnderline : public WCmdChangeFormatting
{
public:
    WCmdUnderline(WSubdocument* subdocument, bool underline, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdUnderline"); }
};

} // namespace nsCmdSubdocument
