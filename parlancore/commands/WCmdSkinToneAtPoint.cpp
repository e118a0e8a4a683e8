/*
 * Sets the skin tone as the range command does, but hands the base constructor one picword instead
 * of a range.
 */
#include "WCmdSkinToneAtPoint.h"

namespace nsCmdSubdocument {

WCmdSkinToneAtPoint::WCmdSkinToneAtPoint(WSubdocument* subdocument, int skinTone, WPicword* picword)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.skinTone = skinTone;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
