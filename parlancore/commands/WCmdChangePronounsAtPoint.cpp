/*
 * Sets pronouns to 1 or 0 for the given picword, or the cursor's when null; undo also clears the
 * highlight.
 */
#include "WCmdChangePronounsAtPoint.h"

namespace nsCmdSubdocument {

WCmdChangePronounsAtPoint::WCmdChangePronounsAtPoint(WSubdocument* subdocument, bool show, WPicword* picword)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.pronouns = show ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
