/*
 * Turns the show flag into the showSymbols value 1 or 0 of the font change the base command holds.
 */
#include "WCmdShowSymbols.h"

namespace nsCmdSubdocument {

WCmdShowSymbols::WCmdShowSymbols(WSubdocument* subdocument, bool show, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.showSymbols = show ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
