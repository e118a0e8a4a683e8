/*
 * Swaps one element of a sentence in the CML store for a copy of another. The constructor copies
 * the new element and the one now at the position; redo and undo both go through doReplacement,
 * with the one or the other. That works out the element's path from the cursor position, edits a
 * copy of the CML, hands it to the store, then reloads symbols and syncs the paragraph.
 */
#include "WCmdReplaceCmlContentElement.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

namespace {
// The sentence of a document's CML at a paragraph and sentence index.
WCmlCS* replaceSentenceAt(const WCml& cml, int paragraph, int sentence)
{
    const WCmlBodyElementList& body = cml.body().elements();
    auto* cp = paragraph >= 0 && paragraph < body.size() ? dynamic_cast<WCmlCP*>(body.at(paragraph)) : nullptr;
    if (!cp || sentence < 0 || sentence >= cp->sentences().size())
        return nullptr;
    // The cast lets doReplacement edit its own copy through this pointer; the constructor gets the
    // store's own CML and must only read it.
    return &const_cast<WCmlCS&>(cp->sentences().at(sentence));
}

// The path (paragraph, sentence, element) of the sentence element a picword
// stands for; empty when it stands for none.
QList<int> replaceElementPath(const WCursorPosition& stored, WSubdocument*& region)
{
    WCursorPosition position = stored;
    position.clearCache();
    region = qobject_cast<WSubdocument*>(position.subdocument());
    if (!region || !region->cmlStore() || !position.isValid())
        return {};
    const QList<int> path = region->wordPath(position.paraIndex(), position.picwordIndex());
    // Deeper levels are cut off: a path of 2, 0, 5, 1 becomes 2, 0, 5, which is element 5 of
    // sentence 0 in paragraph 2.
    return path.size() >= 3 ? path.mid(0, 3) : QList<int>();
}
} // namespace

WCmdReplaceCmlContentElement::WCmdReplaceCmlContentElement(const WCursorPosition& position,
                                                           const WCmlContentElement* element)
    : m_position(position)
{
    if (element)
        m_new = cmlCopyContentElement(*element);
    WSubdocument* region = nullptr;
    const QList<int> path = replaceElementPath(position, region);
    if (path.isEmpty())
        return;
    const WCmlCS* sentence = replaceSentenceAt(region->cmlStore()->cml(), path.at(0), path.at(1));
    if (sentence && path.at(2) < sentence->elements().size())
        m_old = cmlCopyContentElement(*sentence->elements().at(path.at(2)));
}

WCmdReplaceCmlContentElement::~WCmdReplaceCmlContentElement()
{
    delete m_old;
    delete m_new;
}

void WCmdReplaceCmlContentElement::redo()
{
    if (m_new)
        doReplacement(m_position, m_new);
}

void WCmdReplaceCmlContentElement::undo()
{
    if (m_old)
        doReplacement(m_position, m_old);
}

void WCmdReplaceCmlContentElement::doReplacement(const WCursorPosition& position, const WCmlContentElement* element)
{
    // The picwords may have been made again since: the path is found afresh.
    WSubdocument* region = nullptr;
    const QList<int> path = replaceElementPath(position, region);
    if (!element || path.isEmpty())
        return;
    WDocumentCmlStore* store = region->cmlStore();
    // The edit is made on this copy, so the early return below leaves the store as it was.
    WCmlParser copy(store->cml());
    WCmlCS* sentence = replaceSentenceAt(copy.cml(), path.at(0), path.at(1));
    const int place = path.at(2);
    if (!sentence || place >= sentence->elements().size())
        return;
    delete sentence->elements().takeAt(place);
    // A fresh copy goes into the sentence, because the command keeps its own element for later
    // calls and deletes it in the destructor.
    WCmlContentElement* replacement = cmlCopyContentElement(*element);
    replacement->regenIds(true);
    sentence->elements().insert(place, replacement);
    store->takeCmlFromParser(copy, false, path.at(0), path.at(1));
    const int paragraphs = int(store->cml().body().elements().size());
    for (int i = 0; i < paragraphs; ++i)
        store->reloadSymbols(i);
    region->syncParagraph(path.at(0));
    WCursorKeeper::current()->refreshCursor();
}

} // namespace nsCmdSubdocument
