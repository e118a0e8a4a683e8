#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the tense qualifiers of one picword.
// Undo gives every element its own former formatting back.
class WCmdChangeTenseAtPoint : public WCmdChangeFormatting
{
public:
    WCmdChangeTenseAtPoint(WSubdocument* subdocument, bool show, WPicword* picword);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeTenseAtPoint"); }
};

} // namespace nsCmdSubdocument
