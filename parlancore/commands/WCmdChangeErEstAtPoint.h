#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the comparative and superlative endings qualifiers of one picword.
// Undo gives every element its own former formatting back.
class WCmdChangeErEstAtPoint : public WCmdChangeFormatting
{
public:
    WCmdChangeErEstAtPoint(WSubdocument* subdocument, bool show, WPicword* picword);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeErEstAtPoint"); }
};

} // namespace nsCmdSubdocument
