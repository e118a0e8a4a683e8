#include "WCmdChangeAllSize.h"

#include "WPicword.h"

namespace nsCmdSubdocument {

WCmdChangeAllSize::WCmdChangeAllSize(WSubdocument* subdocument, int fontSize, int symbolSize,
                                     const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range.isEmpty() ? WDocumentRange() : range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.size = fontSize;
    c.symbolSize = symbolSize;
    setClearsHighlight(true);
    // Without a range there is nothing to change; a range of no length
    // stands for the picword it lies in.
    setTarget(range.isValid() && range.isEmpty() ? range.start().picword() : nullptr);
}

} // namespace nsCmdSubdocument
