/*
 * Sets showSymbols to 1 or 0 for one picword and leaves applying and undoing it to the base class.
 */
#include "WCmdChangePicwordShowSymbols.h"

namespace nsCmdSubdocument {

WCmdChangePicwordShowSymbols::WCmdChangePicwordShowSymbols(WPicword* picword, bool show)
    : WCmdChangeFormatting(subdocumentOfPicword(picword), WSubdocument::FontChange(), picword)
{
    WSubdocument::FontChange& c = changeToApply();
    c.showSymbols = show ? 1 : 0;
}

} // namespace nsCmdSubdocument
