#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Another point size over a range.
// Undo gives every element its own former formatting back.
class WCmdFontSize : public WCmdChangeFormatting
{
public:
    WCmdFontSize(WSubdocument* subdocument, int pointSize, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdFontSize"); }
};

} // namespace nsCmdSubdocument
