#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Another skin tone for one picword's symbols.
// Undo gives every element its own former formatting back.
class WCmdSkinToneAtPoint : public WCmdChangeFormatting
{
public:
    WCmdSkinToneAtPoint(WSubdocument* subdocument, int skinTone, WPicword* picword);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSkinToneAtPoint"); }
};

} // namespace nsCmdSubdocument
