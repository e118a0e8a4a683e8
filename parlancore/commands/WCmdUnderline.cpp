/*
 * Turns the underline flag into the value 1 or 0 of the font change the base command holds for the
 * range.
 */
#include "WCmdUnderline.h"

namespace nsCmdSubdocument {

WCmdUnderline::WCmdUnderline(WSubdocument* subdocument, bool underline, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.underline = underline ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
