#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Another text colour over a range.
// Undo gives every element its own former formatting back.
class WCmdFontColor : public WCmdChangeFormatting
{
public:
    WCmdFontColor(WSubdocument* subdocument, const WDocumentRange& range, const QColor& colour);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdFontColor"); }
};

} // namespace nsCmdSubdocument
