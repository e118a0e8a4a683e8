/*
 * Gives the base command one picword instead of a range, with a font change that carries the line
 * colour.
 */
#include "WCmdLineColorAtPoint.h"

namespace nsCmdSubdocument {

WCmdLineColorAtPoint::WCmdLineColorAtPoint(WSubdocument* subdocument, const QColor& colour, WPicword* picword)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.lineColour = colour;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
