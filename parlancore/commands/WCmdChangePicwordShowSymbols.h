#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides one picword's symbols (a picture dropped on a word whose
// symbol is hidden shows it).
// Undo gives every element its own former formatting back.
class WCmdChangePicwordShowSymbols : public WCmdChangeFormatting
{
public:
    WCmdChangePicwordShowSymbols(WPicword* picword, bool show);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangePicwordShowSymbols"); }
};

} // namespace nsCmdSubdocument
