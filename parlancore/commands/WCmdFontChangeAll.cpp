/*
 * Puts face, size, weight, italic and underline into the base command's change for a range, each
 * as given; colour, shadow and symbol display stay at their defaults.
 */
#include "WCmdFontChangeAll.h"

namespace nsCmdSubdocument {

WCmdFontChangeAll::WCmdFontChangeAll(WSubdocument* subdocument, const QString& face, int pointSize, int weight, int italic, int underline,
                                     const WDocumentRange& range, QUndoCommand* parent)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range, parent)
{
    WSubdocument::FontChange& c = changeToApply();
    c.face = face;
    c.size = pointSize;
    c.weight = weight;
    c.italic = italic;
    c.underline = underline;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
