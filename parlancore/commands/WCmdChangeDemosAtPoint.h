#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the demonstrative qualifiers of one picword.
// Undo gives every element its own former formatting back.
class WCmdChangeDemosAtPoint : public WCmdChangeFormatting
{
public:
    WCmdChangeDemosAtPoint(WSubdocument* subdocument, bool show, WPicword* picword);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeDemosAtPoint"); }
};

} // namespace nsCmdSubdocument
