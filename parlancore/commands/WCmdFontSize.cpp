/*
 * Sets only the point size in the base command's change, passed on as given, with no range check.
 */
#include "WCmdFontSize.h"

namespace nsCmdSubdocument {

WCmdFontSize::WCmdFontSize(WSubdocument* subdocument, int pointSize, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.size = pointSize;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
