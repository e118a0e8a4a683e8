/*
 * Puts a line colour into a default-built font change, which the base command holds for the given
 * range.
 */
#include "WCmdLineColor.h"

namespace nsCmdSubdocument {

WCmdLineColor::WCmdLineColor(WSubdocument* subdocument, const WDocumentRange& range, const QColor& colour)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.lineColour = colour;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
