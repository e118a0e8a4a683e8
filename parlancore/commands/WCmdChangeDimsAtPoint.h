#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the diminutive qualifiers of one picword.
// Undo gives every element its own former formatting back.
class WCmdChangeDimsAtPoint : public WCmdChangeFormatting
{
public:
    WCmdChangeDimsAtPoint(WSubdocument* subdocument, bool show, WPicword* picword);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeDimsAtPoint"); }
};

} // namespace nsCmdSubdocument
