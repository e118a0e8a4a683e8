/*
 * Turns a symbol size into a formatting change and settles which words it acts on; the base class
 * applies and undoes it.
 */
#include "WCmdChangeGraphicSize.h"

#include "WCursorKeeper.h"
#include "WDrawableServices.h"
#include "WParagraph.h"
#include "WPicword.h"

namespace nsCmdSubdocument {

WCmdChangeGraphicSize::WCmdChangeGraphicSize(WSubdocument* subdocument, int size, const WDocumentRange& range)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), range)
{
    changeToApply().symbolSize = size;
    setClearsHighlight(true);
    // A valid range needs no single picword as its target.
    if (range.isValid() || !subdocument)
        return;
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    const bool atCursor = WDrawableServices::current().interactMode() == 1 && cursor.isValid()
        && cursor.subdocument() == subdocument;
    if (atCursor)
        return;
    // In arrow mode there is no typing point: the first word stands for
    // the document.
    const QList<WParagraph*> paragraphs = subdocument->listParagraphs();
    // value(0) is null for an empty list, so without a first paragraph, or without words in it,
    // the target is null and nothing changes.
    WParagraph* first = paragraphs.value(0);
    setTarget(first && !first->listPicwords().isEmpty() ? first->listPicwords().first().data() : nullptr);
}

} // namespace nsCmdSubdocument
