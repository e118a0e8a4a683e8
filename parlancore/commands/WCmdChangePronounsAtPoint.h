#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the pronoun qualifiers of one picword.
// Undo gives every element its own former formatting back.
class WCmdChangePronounsAtPoint : public WCmdChangeFormatting
{
public:
    WCmdChangePronounsAtPoint(WSubdocument* subdocument, bool show, WPicword* picword);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangePronounsAtPoint"); }
};

} // namespace nsCmdSubdocument
