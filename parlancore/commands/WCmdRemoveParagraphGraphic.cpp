/*
 * Takes a graphic out of its paragraph and makes it again from saved XML. The constructor records
 * a subdocument id, a paragraph number and a place among the wrapables. Redo and undo look the
 * paragraph up from these each time, so no paragraph pointer is kept between calls.
 */
#include "WCmdRemoveParagraphGraphic.h"

#include "WCursorKeeper.h"
#include "WDocumentSynchroniser.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdRemoveParagraphGraphic::WCmdRemoveParagraphGraphic(WGraphic* graphic, QUndoCommand* parent)
    : WUndoCommand(parent)
{
    WParagraph* paragraph = WParagraph::showing(graphic);
    WSubdocument* region = nullptr;
    for (QObject* o = paragraph ? paragraph->parent() : nullptr; o && !region; o = o->parent())
        region = qobject_cast<WSubdocument*>(o);
    WDocumentSynchroniser* sync = region ? region->synchroniser() : nullptr;
    auto* master = sync ? qobject_cast<WSubdocument*>(sync->masterSubdocument()) : nullptr;
    if (!master)
        master = region;
    // The number is counted in the region but later looked up in the master, so it relies on both
    // having their paragraphs in the same order.
    const int index = region ? region->paraIndex(paragraph) : -1;
    if (!master || index < 0)
        return;
    m_subdocument = master->guid();
    m_paragraph = index;
    m_geometry = graphic->geometry();
    m_index = int(paragraph->listWrapables().indexOf(QPointer<WGraphic>(graphic)));
    // Counted while the graphic is still in the list, so true means it had company and undo must
    // align the wrapables again.
    m_align = paragraph->listWrapables().size() > 1;
    m_xml = drawableXml(graphic);
}

WCmdRemoveParagraphGraphic::~WCmdRemoveParagraphGraphic() = default;

WParagraph* WCmdRemoveParagraphGraphic::paragraph() const
{
    auto* region = qobject_cast<WSubdocument*>(drawableById(m_subdocument));
    return region ? region->paragraphAt(m_paragraph) : nullptr;
}

void WCmdRemoveParagraphGraphic::redo()
{
    if (WParagraph* p = paragraph(); p && m_index >= 0)
        p->removeGraphic(m_index);
}

void WCmdRemoveParagraphGraphic::undo()
{
    auto* graphic = qobject_cast<WGraphic*>(drawableFromXml(m_xml, nullptr));
    auto* region = qobject_cast<WSubdocument*>(drawableById(m_subdocument));
    WParagraph* p = paragraph();
    // The graphic was made without a parent, so it is deleted here when it has no place to go.
    if (!graphic || !p || m_index < 0) {
        delete graphic;
        return;
    }
    WCursorKeeper::current()->newCursor(WCursorPosition(region, m_paragraph, 0), true, false);
    graphic->setSelectable(true);
    graphic->setTextSelectable(true);
    graphic->setGeometry(m_geometry);
    p->insertGraphic(m_index, graphic);
    if (m_align)
        p->alignWrapables(-1, 0);
    p->wrapableMoved();
}

} // namespace nsCmdSubdocument
