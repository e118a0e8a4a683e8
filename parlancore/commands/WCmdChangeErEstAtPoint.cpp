/*
 * Requests erEst 1 or 0 for one picword, with null standing for the cursor's; undo also clears the
 * highlight.
 */
#include "WCmdChangeErEstAtPoint.h"

namespace nsCmdSubdocument {

WCmdChangeErEstAtPoint::WCmdChangeErEstAtPoint(WSubdocument* subdocument, bool show, WPicword* picword)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.erEst = show ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
