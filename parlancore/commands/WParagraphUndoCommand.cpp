/*
 * Lets a layout command find its paragraphs again without holding pointers to them. The
 * constructor turns a paragraph into an identifier and an index, subdocument() and paragraph()
 * look these up afresh on each call, and coveredParagraphs() derives the affected indexes from
 * them. A paragraph with no text region above it leaves the identifier null, and the lookups then
 * give null or an empty list.
 */
#include "WParagraphUndoCommand.h"

#include "WDocumentSynchroniser.h"
#include "WDrawableFactory.h"
#include "WParagraph.h"
#include "WSubdocument.h"

namespace {
WSubdocument* holderOf(const WParagraph* paragraph)
{
    for (QObject* o = paragraph ? paragraph->parent() : nullptr; o; o = o->parent())
        if (auto* s = qobject_cast<WSubdocument*>(o))
            return s;
    return nullptr;
}
} // namespace

WParagraphUndoCommand::WParagraphUndoCommand(WParagraph* paragraph, bool allParagraphs) : m_all(allParagraphs)
{
    WSubdocument* holder = holderOf(paragraph);
    if (!holder)
        return;
    WDocumentSynchroniser* sync = holder->synchroniser();
    auto* master = sync ? qobject_cast<WSubdocument*>(sync->masterSubdocument()) : nullptr;
    if (!master)
        master = holder;
    m_subdocument = master->guid();
    // The index is counted in the region holding the paragraph but used later in the master, so
    // both must number their paragraphs alike.
    m_paragraphIndex = holder->paraIndex(paragraph);
}

WParagraphUndoCommand::~WParagraphUndoCommand() = default;

WSubdocument* WParagraphUndoCommand::subdocument() const
{
    if (m_subdocument.isNull())
        return nullptr;
    return qobject_cast<WSubdocument*>(WDrawableFactory::instance().getDrawableByGUID(m_subdocument).data());
}

WParagraph* WParagraphUndoCommand::paragraph() const
{
    WSubdocument* s = subdocument();
    return s ? s->paragraphAt(m_paragraphIndex) : nullptr;
}

QList<int> WParagraphUndoCommand::coveredParagraphs() const
{
    QList<int> out;
    WSubdocument* s = subdocument();
    if (!s)
        return out;
    const int count = int(s->listParagraphs().size());
    int first = m_paragraphIndex;
    int last = m_paragraphIndex;
    if (m_all) {
        first = 0;
        last = count - 1;
    } else if (s->synchroniser() && s->synchroniser()->documentRange().isValid()) {
        const WDocumentRange range = s->synchroniser()->documentRange().normalised();
        first = range.start().paraIndex();
        last = range.end().paraIndex();
    }
    // Clamps to the paragraphs present now: with 3 of them, a range from 1 to 5 gives 1 and 2, and
    // an own index of -1 gives none.
    for (int i = qMax(0, first); i <= last && i < count; ++i)
        out.append(i);
    return out;
}
