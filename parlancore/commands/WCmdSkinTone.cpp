/*
 * Puts the given skin tone number as it stands into the font change that the base command holds.
 */
#include "WCmdSkinTone.h"

namespace nsCmdSubdocument {

WCmdSkinTone::WCmdSkinTone(WSubdocument* subdocument, int skinTone, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    WSubdocument::FontChange& c = changeToApply();
    c.skinTone = skinTone;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
