/*
 * Fills in only the weight of the font change, 75 for bold and 50 for not bold. Redo and undo
 * restore the active quantums, then hand over to WCmdChangeFormatting.
 */
#include "WCmdBold.h"

#include "WDrawableServices.h"

namespace nsCmdSubdocument {

WCmdBold::WCmdBold(WSubdocument* subdocument, bool bold, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.weight = bold ? 75 : 50;
    setClearsHighlight(true);
}

void WCmdBold::redo()
{
    WDrawableServices::current().restoreActiveQuantums();
    WCmdChangeFormatting::redo();
}

void WCmdBold::undo()
{
    WDrawableServices::current().restoreActiveQuantums();
    WCmdChangeFormatting::undo();
}

} // namespace nsCmdSubdocument
