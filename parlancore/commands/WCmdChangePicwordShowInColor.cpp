/*
 * Asks the base command to set inColour to 1 or 0 on one picword, in the region that picword lies
 * in.
 */
#include "WCmdChangePicwordShowInColor.h"

namespace nsCmdSubdocument {

WCmdChangePicwordShowInColor::WCmdChangePicwordShowInColor(WPicword* picword, bool inColour)
    : WCmdChangeFormatting(subdocumentOfPicword(picword), WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.inColour = inColour ? 1 : 0;
}

} // namespace nsCmdSubdocument
