/*
 * Sets inColour to 1 for colour or 0 for plain in the font change the base command holds for the
 * range.
 */
#include "WCmdSymInColour.h"

namespace nsCmdSubdocument {

WCmdSymInColour::WCmdSymInColour(WSubdocument* subdocument, bool inColour, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.inColour = inColour ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
