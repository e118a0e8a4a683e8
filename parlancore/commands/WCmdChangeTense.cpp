/*
 * Sets tense to 1 or 0 over a range; for an invalid range the cursor's picword is taken.
 */
#include "WCmdChangeTense.h"

namespace nsCmdSubdocument {

WCmdChangeTense::WCmdChangeTense(WSubdocument* subdocument, bool show, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.tense = show ? 1 : 0;
}

} // namespace nsCmdSubdocument
