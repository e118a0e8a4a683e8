/*
 * Requests erEst 1 or 0 over the range, or at the cursor's picword when the range is invalid.
 */
#include "WCmdChangeErEst.h"

namespace nsCmdSubdocument {

WCmdChangeErEst::WCmdChangeErEst(WSubdocument* subdocument, bool show, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.erEst = show ? 1 : 0;
}

} // namespace nsCmdSubdocument
