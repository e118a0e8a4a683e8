/*
 * Requests dims 1 or 0 for one picword, the cursor's if null is passed; undo drops the highlight
 * too.
 */
#include "WCmdChangeDimsAtPoint.h"

namespace nsCmdSubdocument {

WCmdChangeDimsAtPoint::WCmdChangeDimsAtPoint(WSubdocument* subdocument, bool show, WPicword* picword)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.dims = show ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
