#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the tense qualifiers of the words a range
// touches. Undo leaves the highlight.
// Undo gives every element its own former formatting back.
class WCmdChangeTense : public WCmdChangeFormatting
{
public:
    WCmdChangeTense(WSubdocument* subdocument, bool show, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeTense"); }
};

} // namespace nsCmdSubdocument
