/*
 * Builds a font change for the picword that is the given run's parent. The base command starts
 * with a default change, whose fields the constructor then fills in.
 */
#include "WCmdFontAtPoint.h"
#include "WPicword.h"
#include "WText.h"

namespace nsCmdSubdocument {

namespace {

WPicword* fontAtPointPicword(WText* run)
{
    return run ? qobject_cast<WPicword*>(run->parent()) : nullptr;
}

} // namespace

WCmdFontAtPoint::WCmdFontAtPoint(WSubdocument* subdocument, const QString& face, int pointSize, int bold, int italic, int underline,
                                 const QColor& colour, int shadow, WText* run, int index, int showSymbols,
                                 QUndoCommand* parent)
    : WCmdChangeFormatting(subdocument, WSubdocument::FontChange(), fontAtPointPicword(run), parent)
{
    WSubdocument::FontChange& c = changeToApply();
    Q_UNUSED(index);
    c.face = face;
    c.size = pointSize;
    // A negative bold stays -1, so the weight is left alone; 0 gives 50 and another value, such as
    // 1, gives 75.
    c.weight = bold < 0 ? -1 : bold ? 75 : 50;
    c.italic = italic;
    c.underline = underline;
    c.colour = colour;
    c.shadow = shadow;
    c.showSymbols = showSymbols;
    setClearsHighlight(true);
}

} // namespace nsCmdSubdocument
