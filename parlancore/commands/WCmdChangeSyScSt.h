#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Symbols shown, in colour, their skin tone and line colour together, over
// the words a range touches.
// Undo gives every element its own former formatting back.
class WCmdChangeSyScSt : public WCmdChangeFormatting
{
public:
    WCmdChangeSyScSt(WSubdocument* subdocument, bool showSymbols, bool inColour, int skinTone, const WDocumentRange& range,
                     const QColor& lineColour);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeSyScSt"); }
};

} // namespace nsCmdSubdocument
