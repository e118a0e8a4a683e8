/*
 * Sets only the colour in the base command's change, so the other font fields stay at their
 * defaults.
 */
#include "WCmdFontColor.h"

namespace nsCmdSubdocument {

WCmdFontColor::WCmdFontColor(WSubdocument* subdocument, const WDocumentRange& range, const QColor& colour)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.colour = colour;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
