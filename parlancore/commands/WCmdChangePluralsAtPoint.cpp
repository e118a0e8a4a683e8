/*
 * Sets plurals to 1 or 0 for one picword, or the cursor's when null; undo also clears the
 * highlight.
 */
#include "WCmdChangePluralsAtPoint.h"

namespace nsCmdSubdocument {

WCmdChangePluralsAtPoint::WCmdChangePluralsAtPoint(WSubdocument* subdocument, bool show, WPicword* picword)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.plurals = show ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
