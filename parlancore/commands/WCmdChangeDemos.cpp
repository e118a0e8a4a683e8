/*
 * Requests demos 1 or 0 over the range; with an invalid range, the base uses the cursor's picword.
 */
#include "WCmdChangeDemos.h"

namespace nsCmdSubdocument {

WCmdChangeDemos::WCmdChangeDemos(WSubdocument* subdocument, bool show, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.demos = show ? 1 : 0;
}

} // namespace nsCmdSubdocument
