#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Bold on or off over a range.
// Undo gives every element its own former formatting back.
class WCmdBold : public WCmdChangeFormatting
{
public:
    WCmdBold(WSubdocument* subdocument, bool bold, const WDocumentRange& range);
    // Both first restore the active quantums.
    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdBold"); }
};

} // namespace nsCmdSubdocument
