/*
 * Puts four display settings into one formatting change, so that one step applies and undoes them
 * together.
 */
#include "WCmdChangeSyScSt.h"

namespace nsCmdSubdocument {

WCmdChangeSyScSt::WCmdChangeSyScSt(WSubdocument* subdocument, bool showSymbols, bool inColour, int skinTone, const WDocumentRange& range,
                                   const QColor& lineColour)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.showSymbols = showSymbols ? 1 : 0;
    c.inColour = inColour ? 1 : 0;
    // Passed on as given, unlike the two flags, which become 1 or 0.
    c.skinTone = skinTone;
    c.lineColour = lineColour;
}

} // namespace nsCmdSubdocument
