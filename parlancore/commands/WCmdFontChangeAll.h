#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// The font dialog's change over a range: face, size, weight, italic and
// underline together (each may be left alone: empty, -1).
// Undo gives every element its own former formatting back.
class WCmdFontChangeAll : public WCmdChangeFormatting
{
public:
    WCmdFontChangeAll(WSubdocument* subdocument, const QString& face, int pointSize, int weight, int italic, int underline,
                      const WDocumentRange& range, QUndoCommand* parent = nullptr);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdFontChangeAll"); }
};

} // namespace nsCmdSubdocument
