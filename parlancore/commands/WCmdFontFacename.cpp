/*
 * Sets only the face in the change the base command applies over the range; the other fields keep
 * their defaults.
 */
#include "WCmdFontFacename.h"

namespace nsCmdSubdocument {

WCmdFontFacename::WCmdFontFacename(WSubdocument* subdocument, const QString& face, const WDocumentRange& range, QUndoCommand* parent)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range, parent)
{
    WSubdocument::FontChange& c = changeToApply();
    c.face = face;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
