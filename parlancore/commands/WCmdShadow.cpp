/*
 * Sets the shadow field of an otherwise default font change, 1 for on and 0 for off, for the base
 * command.
 */
#include "WCmdShadow.h"

namespace nsCmdSubdocument {

WCmdShadow::WCmdShadow(WSubdocument* subdocument, bool shadow, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.shadow = shadow ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
