/*
 * Sets pronouns to 1 or 0 over a range, or at the cursor's picword when the range is invalid.
 */
#include "WCmdChangePronouns.h"

namespace nsCmdSubdocument {

WCmdChangePronouns::WCmdChangePronouns(WSubdocument* subdocument, bool show, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.pronouns = show ? 1 : 0;
}

} // namespace nsCmdSubdocument
