#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Another skin tone for the symbols of the words a range touches.
// Undo gives every element its own former formatting back.
class WCmdSkinTone : public WCmdChangeFormatting
{
public:
    WCmdSkinTone(WSubdocument* subdocument, int skinTone, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSkinTone"); }
};

} // namespace nsCmdSubdocument
