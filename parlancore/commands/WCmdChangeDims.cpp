/*
 * Requests dims 1 or 0 over the range; an invalid range makes the base use the cursor's picword.
 */
#include "WCmdChangeDims.h"

namespace nsCmdSubdocument {

WCmdChangeDims::WCmdChangeDims(WSubdocument* subdocument, bool show, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.dims = show ? 1 : 0;
}

} // namespace nsCmdSubdocument
