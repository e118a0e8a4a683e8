#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the plural qualifiers of one picword.
// Undo gives every element its own former formatting back.
class WCmdChangePluralsAtPoint : public WCmdChangeFormatting
{
public:
    WCmdChangePluralsAtPoint(WSubdocument* subdocument, bool show, WPicword* picword);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangePluralsAtPoint"); }
};

} // namespace nsCmdSubdocument
