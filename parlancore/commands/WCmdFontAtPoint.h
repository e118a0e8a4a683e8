#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Font and symbol display at the typing point, on the picword holding the
// given run; every value may be left alone (empty, -1, an invalid colour).
// Undo gives every element its own former formatting back.
class WCmdFontAtPoint : public WCmdChangeFormatting
{
public:
    WCmdFontAtPoint(WSubdocument* subdocument, const QString& face, int pointSize, int bold, int italic, int underline,
                    const QColor& colour, int shadow, WText* run, int index, int showSymbols,
                    QUndoCommand* parent = nullptr);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdFontAtPoint"); }
};

} // namespace nsCmdSubdocument
