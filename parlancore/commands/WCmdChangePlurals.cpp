/*
 * Sets plurals to 1 or 0 over a range; an invalid range means the picword at the cursor.
 */
#include "WCmdChangePlurals.h"

namespace nsCmdSubdocument {

WCmdChangePlurals::WCmdChangePlurals(WSubdocument* subdocument, bool show, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.plurals = show ? 1 : 0;
}

} // namespace nsCmdSubdocument
