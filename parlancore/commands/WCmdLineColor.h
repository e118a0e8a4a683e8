#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Another symbol line colour for the words a range touches.
// Undo gives every element its own former formatting back.
class WCmdLineColor : public WCmdChangeFormatting
{
public:
    WCmdLineColor(WSubdocument* subdocument, const WDocumentRange& range, const QColor& colour);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdLineColor"); }
};

} // namespace nsCmdSubdocument
