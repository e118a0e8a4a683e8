#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Another font face over a range.
// Undo gives every element its own former formatting back.
class WCmdFontFacename : public WCmdChangeFormatting
{
public:
    WCmdFontFacename(WSubdocument* subdocument, const QString& face, const WDocumentRange& range, QUndoCommand* parent = nullptr);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdFontFacename"); }
};

} // namespace nsCmdSubdocument
