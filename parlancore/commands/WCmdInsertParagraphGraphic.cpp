/*
 * Adds a graphic built from saved XML after a paragraph's other wrapables, and takes it out again
 * by index. The constructor reduces the paragraph to a region id and an index, which redo and undo
 * look up afresh, moving the cursor to the paragraph's start as they do. Redo records where the
 * graphic went, and undo does nothing until it has.
 */
#include "WCmdInsertParagraphGraphic.h"

#include "WCursorKeeper.h"
#include "WDocumentSynchroniser.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

namespace {
WSubdocument* insertGraphicRegion(const WParagraph* paragraph)
{
    for (QObject* o = paragraph ? paragraph->parent() : nullptr; o; o = o->parent())
        if (auto* s = qobject_cast<WSubdocument*>(o))
            return s;
    return nullptr;
}

// The paragraph at the index of the region, with the cursor put at its
// start (the creation details kept).
WParagraph* insertGraphicParagraph(WSubdocument* region, int index)
{
    WParagraph* p = region ? region->paragraphAt(index) : nullptr;
    if (p)
        WCursorKeeper::current()->newCursor(WCursorPosition(region, index, 0), true, true);
    return p;
}
} // namespace

WCmdInsertParagraphGraphic::WCmdInsertParagraphGraphic(WParagraph* paragraph, const QString& graphicXml,
                                                       const QRect& geometry, bool align, QUndoCommand* parent)
    : WUndoCommand(parent), m_xml(graphicXml), m_geometry(geometry), m_align(align)
{
    if (WSubdocument* region = insertGraphicRegion(paragraph)) {
        // The index is counted in the paragraph's own region but used unchanged in the master
        // where there is one, so it relies on paragraphs having the same places in both.
        m_paragraph = region->paraIndex(paragraph);
        m_subdocument = region->guid();
        if (WDocumentSynchroniser* sync = region->synchroniser())
            if (auto* master = qobject_cast<WSubdocument*>(sync->masterSubdocument()))
                m_subdocument = master->guid();
    }
    setCanMerge(false);
}

WCmdInsertParagraphGraphic::~WCmdInsertParagraphGraphic() = default;

WParagraph* WCmdInsertParagraphGraphic::paragraph() const
{
    return insertGraphicParagraph(qobject_cast<WSubdocument*>(drawableById(m_subdocument)), m_paragraph);
}

void WCmdInsertParagraphGraphic::redo()
{
    WParagraph* p = paragraph();
    if (!p)
        return;
    auto* graphic = qobject_cast<WGraphic*>(drawableFromXml(m_xml, nullptr));
    if (!graphic)
        return;
    // The size before the insertion is the new graphic's index: with two wrapables already there,
    // it goes in at 2, and undo removes number 2.
    m_index = int(p->listWrapables().size());
    graphic->setSelectable(true);
    graphic->setTextSelectable(true);
    graphic->setGeometry(m_geometry);
    p->insertGraphic(m_index, graphic);
    if (m_align)
        p->alignWrapables(-1, 0);
    p->wrapableMoved();
}

void WCmdInsertParagraphGraphic::undo()
{
    if (m_index < 0)
        return;
    if (WParagraph* p = paragraph())
        p->removeGraphic(m_index);
}

} // namespace nsCmdSubdocument
