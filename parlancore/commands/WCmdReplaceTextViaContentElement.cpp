/*
 * Gives one word of the CML store another text. The constructor keeps the new text and, where the
 * position stands for a word, a full copy of that word. Redo puts in a bare word with the new text
 * and has its paragraph symbolised, while undo puts a copy of the saved word back. Both find the
 * path again from the position, edit a copy of the CML and hand it to the store before the region
 * syncs.
 */
#include "WCmdReplaceTextViaContentElement.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WPicword.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

namespace {
// The sentence of the document's CML that holds the element at a path
// (paragraph, sentence, element), and the element when it is a word.
WCmlCMap* retextWordAt(const WCml& cml, const QList<int>& path, WCmlCS** holder = nullptr)
{
    if (path.size() < 3)
        return nullptr;
    const WCmlBodyElementList& body = cml.body().elements();
    auto* cp = path.at(0) < body.size() ? dynamic_cast<WCmlCP*>(body.at(path.at(0))) : nullptr;
    if (!cp || path.at(1) >= cp->sentences().size())
        return nullptr;
    auto& sentence = const_cast<WCmlCS&>(cp->sentences().at(path.at(1)));
    // The holder is set before the element is checked, so it can be filled even when the result is
    // null.
    if (holder)
        *holder = &sentence;
    return path.at(2) < sentence.elements().size() ? dynamic_cast<WCmlCMap*>(sentence.elements().at(path.at(2)))
                                                   : nullptr;
}

QList<int> retextPath(const WCursorPosition& stored, WSubdocument*& region)
{
    WCursorPosition position = stored;
    position.clearCache();
    region = qobject_cast<WSubdocument*>(position.subdocument());
    if (!region || !region->cmlStore() || !position.isValid())
        return {};
    const QList<int> path = region->wordPath(position.paraIndex(), position.picwordIndex());
    // Callers get either an empty list or exactly three numbers, so they can use path.at(0) to
    // path.at(2) after testing for empty.
    return path.size() >= 3 ? path.mid(0, 3) : QList<int>();
}
} // namespace

WCmdReplaceTextViaContentElement::WCmdReplaceTextViaContentElement(const WCursorPosition& position,
                                                                   const QString& text)
    : m_position(position), m_new(text)
{
    WSubdocument* region = nullptr;
    // With no path, both the old word and the old text stay unset; undo then passes an empty text,
    // which doReplacement turns away.
    const QList<int> path = retextPath(position, region);
    if (path.isEmpty())
        return;
    if (const WCmlCMap* word = retextWordAt(region->cmlStore()->cml(), path)) {
        m_old = word->text();
        m_oldWord = new WCmlCMap(*word);
    }
    else if (WPicword* picword = m_position.picword())
        m_old = picword->getAllText().trimmed();
}

WCmdReplaceTextViaContentElement::~WCmdReplaceTextViaContentElement() { delete m_oldWord; }

void WCmdReplaceTextViaContentElement::redo() { doReplacement(m_position, m_new); }

void WCmdReplaceTextViaContentElement::undo()
{
    if (!m_oldWord) {
        doReplacement(m_position, m_old);
        return;
    }
    // The old word goes back whole, so nothing needs symbolising.
    WSubdocument* region = nullptr;
    const QList<int> path = retextPath(m_position, region);
    if (path.isEmpty())
        return;
    WDocumentCmlStore* store = region->cmlStore();
    WCmlParser copy(store->cml());
    WCmlCS* sentence = nullptr;
    // The element now at the path must still be a word, or undo leaves the store alone.
    if (!retextWordAt(copy.cml(), path, &sentence) || !sentence)
        return;
    delete sentence->elements().takeAt(path.at(2));
    // Another copy goes in, so that the command keeps its saved word for the next undo.
    sentence->elements().insert(path.at(2), new WCmlCMap(*m_oldWord));
    store->takeCmlFromParser(copy, false, path.at(0), path.at(1));
    region->syncParagraph(path.at(0));
    WCursorKeeper::current()->refreshCursor();
}

void WCmdReplaceTextViaContentElement::doReplacement(const WCursorPosition& position, const QString& text)
{
    WSubdocument* region = nullptr;
    const QList<int> path = retextPath(position, region);
    if (path.isEmpty() || text.isEmpty())
        return;
    WDocumentCmlStore* store = region->cmlStore();
    WCmlParser copy(store->cml());
    WCmlCS* sentence = nullptr;
    WCmlCMap* word = retextWordAt(copy.cml(), path, &sentence);
    // A word that already has this text is left alone and so keeps its present concepts and
    // symbols.
    if (!word || !sentence || word->text() == text)
        return;
    // A new word of that text in the old one's place: its concepts and
    // symbols come from symbolising it again.
    auto* replacement = new WCmlCMap();
    replacement->setText(text);
    replacement->regenIds(true);
    delete sentence->elements().takeAt(path.at(2));
    sentence->elements().insert(path.at(2), replacement);
    store->takeCmlFromParser(copy, false, path.at(0), path.at(1));
    region->syncParagraph(path.at(0));
    // This comes after takeCmlFromParser because the store must hold the new word before it can
    // symbolise it.
    store->symboliseParagraph(store->rootIndex().getChild(path.at(0)));
    WCursorKeeper::current()->refreshCursor();
}

} // namespace nsCmdSubdocument
