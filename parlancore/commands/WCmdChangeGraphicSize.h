#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Another symbol size over the words a range touches, or, without a range,
// for one picword: the cursor's in text mode, else the document's first.
// The size also becomes that of new symbols. Undo gives every element its
// own former formatting back.
class WCmdChangeGraphicSize : public WCmdChangeFormatting
{
public:
    WCmdChangeGraphicSize(WSubdocument* subdocument, int size, const WDocumentRange& range = WDocumentRange());
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeGraphicSize"); }
};

} // namespace nsCmdSubdocument
