#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Another symbol line colour for one picword.
// Undo gives every element its own former formatting back.
class WCmdLineColorAtPoint : public WCmdChangeFormatting
{
public:
    WCmdLineColorAtPoint(WSubdocument* subdocument, const QColor& colour, WPicword* picword);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdLineColorAtPoint"); }
};

} // namespace nsCmdSubdocument
