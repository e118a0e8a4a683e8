#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Italic on or off over a range.
// Undo gives every element its own former formatting back.
class WCmdItalic : public WCmdChangeFormatting
{
public:
    WCmdItalic(WSubdocument* subdocument, bool italic, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdItalic"); }
};

} // namespace nsCmdSubdocument
