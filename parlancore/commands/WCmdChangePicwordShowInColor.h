#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Draws one picword's symbols in colour or plain.
// Undo gives every element its own former formatting back.
class WCmdChangePicwordShowInColor : public WCmdChangeFormatting
{
public:
    WCmdChangePicwordShowInColor(WPicword* picword, bool inColour);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangePicwordShowInColor"); }
};

} // namespace nsCmdSubdocument
