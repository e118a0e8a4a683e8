#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Text and symbol size together over a range; an empty range changes the
// picword it lies in. Built without a range it changes nothing. Undo gives
// every element its own former formatting back.
class WCmdChangeAllSize : public WCmdChangeFormatting
{
public:
    WCmdChangeAllSize(WSubdocument* subdocument, int fontSize, int symbolSize,
                      const WDocumentRange& range = WDocumentRange());
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeAllSize"); }
};

} // namespace nsCmdSubdocument
