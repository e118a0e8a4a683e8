/*
 * Sets tense to 1 or 0 for one picword, the cursor's when null; undo also clears the highlight.
 */
#include "WCmdChangeTenseAtPoint.h"

namespace nsCmdSubdocument {

WCmdChangeTenseAtPoint::WCmdChangeTenseAtPoint(WSubdocument* subdocument, bool show, WPicword* picword)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.tense = show ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
