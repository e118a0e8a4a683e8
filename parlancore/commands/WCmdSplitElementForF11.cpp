/*
 * Replaces one phrase in a paragraph's CML with one alternative list per word. The first redo
 * finds the phrase by its path, edits it in a parser of its own, hands the result to the store and
 * brings paragraph and cursor up to date. It keeps the paragraph before and after, and from then
 * on undo and redo just exchange these two snapshots.
 */
#include "WCmdSplitElementForF11.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdSplitElementForF11::WCmdSplitElementForF11(const WCursorPosition& position, QUndoCommand* parent)
    : WUndoCommand(parent), m_position(position)
{
}

WCmdSplitElementForF11::~WCmdSplitElementForF11() = default;

void WCmdSplitElementForF11::redo()
{
    auto* subdocument = qobject_cast<WSubdocument*>(m_position.subdocument());
    WDocumentCmlStore* store = subdocument ? subdocument->cmlStore() : nullptr;
    if (!store)
        return;
    // A valid m_after means the split was made before, so it is put back in place of the
    // paragraphs m_before holds, without symbolising anew.
    if (m_after.isValid()) {
        m_after.restore(*subdocument, m_before.count(), false);
        return;
    }
    m_position.clearCache();
    const int p = m_position.paraIndex();
    const QList<int> path = subdocument->wordPath(p, m_position.picwordIndex());
    // The path is read as paragraph, sentence, element and alternative. For 2, 0, 3, 1, 0 that is
    // the second alternative of the fourth element; the last number goes unused, since the whole
    // phrase is split.
    if (path.size() != 5)
        return;
    WCmlParser local(store->cml());
    WCmlBodyElementList& body = const_cast<WCml&>(local.cml()).body().elements();
    auto* paragraph = p >= 0 && p < body.size() ? dynamic_cast<WCmlCP*>(body.at(p)) : nullptr;
    if (!paragraph || path.at(1) >= paragraph->sentences().size())
        return;
    WCmlContentElementList& elements = paragraph->sentences()[path.at(1)].elements();
    const auto* list = path.at(2) < elements.size() ? dynamic_cast<const WCmlAltList*>(elements.at(path.at(2))) : nullptr;
    if (!list || path.at(3) >= list->alternatives().size())
        return;
    const WCmlContentElementList& words = list->alternatives().at(path.at(3)).elements();
    // Returning before anything is kept leaves both snapshots invalid, so a later undo does
    // nothing.
    if (words.size() < 2)
        return;
    // Only the word's paragraph changes.
    const int paragraphs = WParagraphSnapshot::paragraphCount(*subdocument);
    // Has to come before the store takes the new CML, as the snapshot reads the paragraph from the
    // region.
    m_before.take(*subdocument, p, 1);
    // One list per word: the word as the phrase had it, then the plain word.
    QList<WCmlAltList*> split;
    for (const WCmlContentElement* element : words) {
        const auto* word = dynamic_cast<const WCmlCMap*>(element);
        if (!word)
            continue;
        WCmlCAlt asInPhrase;
        asInPhrase.elements().append(new WCmlCMap(*word));
        // Starts from an empty word and takes over just the text, unlike the full copy above.
        WCmlCMap bare;
        bare.setText(word->text());
        WCmlCAlt plain;
        plain.elements().append(new WCmlCMap(bare));
        plain.setWeight(1);
        auto* one = new WCmlAltList;
        one->alternatives().append(asInPhrase);
        one->alternatives().append(plain);
        one->regenIds(true);
        one->clearNodeHash();
        split.append(one);
    }
    // The phrase may go only now, because the loop above reads its words. The lists start at its
    // old index: three words from element 4 become elements 4, 5 and 6.
    delete elements.takeAt(path.at(2));
    for (int i = 0; i < split.size(); ++i)
        elements.insert(path.at(2) + i, split.at(i));
    store->takeCmlFromParser(local, false, p, path.at(1));
    subdocument->syncParagraph(p);
    WCursorKeeper::current()->refreshCursor();
    if (m_before.isValid())
        m_after.takeAfter(*subdocument, m_before, paragraphs);
}

void WCmdSplitElementForF11::undo()
{
    auto* subdocument = qobject_cast<WSubdocument*>(m_position.subdocument());
    if (subdocument && m_after.isValid() && m_before.restore(*subdocument, m_after.count(), false))
        WCursorKeeper::current()->refreshCursor();
}

} // namespace nsCmdSubdocument
