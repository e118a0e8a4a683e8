/*
 * Fills the base command's font change with a single setting, italic as 1 or 0, over the given
 * range.
 */
#include "WCmdItalic.h"

namespace nsCmdSubdocument {

WCmdItalic::WCmdItalic(WSubdocument* subdocument, bool italic, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.italic = italic ? 1 : 0;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
