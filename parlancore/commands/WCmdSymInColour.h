#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Draws the symbols of the words a range touches in colour or plain.
// Undo gives every element its own former formatting back.
class WCmdSymInColour : public WCmdChangeFormatting
{
public:
    WCmdSymInColour(WSubdocument* subdocument, bool inColour, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSymInColour"); }
};

} // namespace nsCmdSubdocument
