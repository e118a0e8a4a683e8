#pragma once
#include "WCmdChangeFormatting.h"

namespace nsCmdSubdocument {

// Shows or hides the pronoun qualifiers of the words a range
// touches. Undo leaves the highlight.
// Undo gives every element its own former formatting back.
class WCmdChangePronouns : public WCmdChangeFormatting
{
public:
    WCmdChangePronouns(WSubdocument* subdocument, bool show, const WDocumentRange& range);
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangePronouns"); }
};

} // namespace nsCmdSubdocument
