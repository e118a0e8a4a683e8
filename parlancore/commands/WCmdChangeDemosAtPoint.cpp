/*
 * Requests demos 1 or 0 for one picword, or the cursor's when given null. Undo also clears the
 * highlight.
 */
#include "WCmdChangeDemosAtPoint.h"

namespace nsCmdSubdocument {

WCmdChangeDemosAtPoint::WCmdChangeDemosAtPoint(WSubdocument* subdocument, bool show, WPicword* picword)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.demos = show ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
