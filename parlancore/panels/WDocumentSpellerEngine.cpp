/*
 * Turns a chosen suggestion or a typed word into an undoable document change, in two steps
 * separated by an asynchronous answer. The first step copies the word's sentence, swaps the
 * replacement in and sends the sentence's text to the symbolisation client under a number that
 * also keys m_pending. The second takes the pending entry out by that number, compares the answer
 * with the sentence as the document has it by then, and builds the new element. The resulting
 * command leaves through doAction, or runs on the spot when nothing is connected to that signal.
 */
#include "WSpeller.h"
#include "WDocumentSpellerEngine.h"

#include "WAbstractSymbolisationClient.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmdReplaceCmlContentElement.h"
#include "WDocumentCmlStore.h"
#include "WListKeeper.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSpellingError.h"
#include "WSubdocument.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WUndoManager.h"

#include <QMetaMethod>
#include <QUndoCommand>
#include <memory>

namespace {
// The text commands' word element replacement: one undoable step that puts
// the old element back exactly.
QUndoCommand* spellerDefaultReplacement(const WCursorPosition& position, const WCmlContentElement& element)
{
    return new nsCmdSubdocument::WCmdReplaceCmlContentElement(position, &element);
}

// A single factory is shared by every engine and built on first use. The reference returned lets
// setReplacementFactory overwrite it, so a change reaches engines that already exist.
WDocumentSpellerEngine::ReplacementFactory& replacementFactory()
{
    static WDocumentSpellerEngine::ReplacementFactory factory = spellerDefaultReplacement;
    return factory;
}

// Answers null both for an index out of range and for a body element that is not a paragraph, so
// callers have one result to test.
const WCmlCP* spellerParagraph(const WCml& cml, int paragraph)
{
    const WCmlBodyElementList& elements = cml.body().elements();
    if (paragraph < 0 || paragraph >= elements.size())
        return nullptr;
    return dynamic_cast<const WCmlCP*>(elements.at(paragraph));
}

// The result points into the given CML rather than to a copy, so it must not be kept across a
// change to that CML.
const WCmlCS* spellerSentence(const WCml& cml, int paragraph, int sentence)
{
    const WCmlCP* cp = spellerParagraph(cml, paragraph);
    if (!cp || sentence < 0 || sentence >= cp->sentences().size())
        return nullptr;
    return &cp->sentences().at(sentence);
}

WSubdocument* spellerSubdocument(const WCursorPosition& position)
{
    return qobject_cast<WSubdocument*>(position.subdocument());
}
} // namespace

void WDocumentSpellerEngine::setReplacementFactory(ReplacementFactory factory)
{
    replacementFactory() = factory ? std::move(factory) : ReplacementFactory(spellerDefaultReplacement);
}

WDocumentSpellerEngine::WDocumentSpellerEngine(QObject* parent) : WSpellerDataModel(parent)
{
    // Without an undo manager at this moment doAction stays unconnected, and processCml then
    // applies its commands itself.
    if (WUndoManager* undo = WUndoManager::mgr())
        connect(this, &WDocumentSpellerEngine::doAction, undo, &WUndoManager::action);
}

WDocumentSpellerEngine::~WDocumentSpellerEngine()
{
    // The QPointer turns null if the client was destroyed elsewhere, or if no request ever made
    // one, and deleting null does nothing.
    delete m_client.data();
}

int WDocumentSpellerEngine::columnCount(const QModelIndex&) const
{
    return 1;
}

void WDocumentSpellerEngine::requestReplacement(const QModelIndex& suggestion, const QString& suffix,
                                                const WCursorPosition& position)
{
    // The list keeps the whole word element of a suggestion under the user role, so its symbols
    // travel along and not just its text.
    request(data(suggestion, Qt::UserRole).value<WCmlCMap>(), false, suffix, position);
}

void WDocumentSpellerEngine::requestReplacement(const QString& word, const QString& suffix,
                                                const WCursorPosition& position)
{
    WCmlCMap map;
    map.setText(word);
    // A typed word stands for itself until the symboliser has read it.
    WCmlCC code;
    code.setConceptCode(word);
    map.concepts().append(code);
    request(map, true, suffix, position);
}

void WDocumentSpellerEngine::request(const WCmlCMap& replacement, bool typed, const QString& suffix,
                                     const WCursorPosition& position)
{
    if (!position.isValid())
        return;
    WSubdocument* subdocument = spellerSubdocument(position);
    WParagraph* paragraph = position.paragraph();
    WPicword* picword = position.picword();
    if (!subdocument || !paragraph || !picword)
        return;
    const int paragraphIndex = subdocument->paraIndex(paragraph);
    // The path runs paragraph, sentence, element: {2, 0, 4} is the fifth element of the first
    // sentence in the third paragraph. A shorter path names no word element, so the request ends
    // there.
    const QList<int> path = subdocument->wordPath(paragraphIndex, int(paragraph->listPicwords().indexOf(picword)));
    if (path.size() < 3)
        return;
    const WCmlCS* sentence = spellerSentence(subdocument->cmlStore()->cml(), path.at(0), path.at(1));
    if (!sentence || path.at(2) >= sentence->elements().size())
        return;

    // The swap happens in a copy; the document keeps its misspelt word until the answer arrives.
    WCmlCS copy(*sentence);
    WCmlCMap word(replacement);
    if (!suffix.isEmpty())
        word.setText(word.text() + suffix);
    // takeAt hands over ownership, so the old element is deleted here. Inserting at the same index
    // keeps the number of elements unchanged, which is what processCml relies on when it looks for
    // the word in the answer.
    delete copy.elements().takeAt(path.at(2));
    copy.elements().insert(path.at(2), cmlCopyContentElement(word));

    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    WSymboliserParseOptions parseOptions;
    WSymboliserWordlistOptions wordlistOptions;
    if (WListKeeper* keeper = WListKeeper::mgr()) {
        parseOptions = keeper->parseOptions();
        wordlistOptions = keeper->wordlistOptions();
    }

    m_requestNumber = (m_requestNumber + 1) % 1000;
    Request pending;
    pending.sentencePath = {path.at(0), path.at(1)};
    pending.element = path.at(2);
    // The word is kept with its suffix already joined, so "cat" with the suffix "s" waits as
    // "cats".
    pending.replacement = word;
    pending.position = position;
    pending.typed = typed;
    // The entry is stored before the text is sent, so an answer delivered during the call itself
    // would still find it.
    m_pending.insert(m_requestNumber, pending);

    // The client is made at the first request and reused by later ones. It is made and connected
    // again if it has been destroyed in between.
    if (!m_client) {
        WAbstractSymbolisationClient* client = WAbstractSymbolisationClient::create();
        if (!client)
            return;
        m_client = client;
        connect(client, &WAbstractSymbolisationClient::symbolisationComplete, this,
                &WDocumentSpellerEngine::processCml);
    }
    m_client->textToCML(credentials, parseOptions, wordlistOptions, copy.text(), m_requestNumber);
}

void WDocumentSpellerEngine::processCml(const WCml& newCml, int requestNumber, bool success)
{
    if (!m_pending.contains(requestNumber))
        return;
    // Taking the entry out means that a second answer with the same number is ignored by the check
    // above.
    const Request pending = m_pending.take(requestNumber);
    if (!success)
        return;
    // Just one sentence was sent, so its answer is the first sentence of the first paragraph,
    // wherever the original stands in the document.
    const WCmlCS* answer = spellerSentence(newCml, 0, 0);
    if (!answer)
        return;
    WSubdocument* subdocument = spellerSubdocument(pending.position);
    const WCmlCS* current =
        subdocument ? spellerSentence(subdocument->cmlStore()->cml(), pending.sentencePath.at(0),
                                      pending.sentencePath.at(1))
                    : nullptr;

    std::unique_ptr<WCmlContentElement> element;
    // Equal counts are the sign that the stored index still names the same word. With six elements
    // on both sides, index 4 is read from the answer; with seven in the document and six in the
    // answer, the last branch is taken instead.
    if (!current || current->elements().size() == answer->elements().size()) {
        const WCmlContentElement* fresh =
            pending.element < answer->elements().size() ? answer->elements().at(pending.element) : nullptr;
        // The answer's element may be a list of alternative readings or a single word. With any
        // other kind, or an index past the end, element stays null and the document is left alone.
        if (const auto* list = dynamic_cast<const WCmlAltList*>(fresh)) {
            auto* chosen = static_cast<WCmlAltList*>(cmlCopyContentElement(*list));
            // A typed word keeps the reading the answer came with; just a suggestion carries
            // symbols that can single one out.
            if (!pending.typed) {
                // The reading whose first word is the suggestion chosen
                // becomes the selected one.
                const auto& wanted = pending.replacement.nodeHash(false);
                for (int a = 0; a < chosen->alternatives().size(); ++a) {
                    WCmlCAlt& alternative = chosen->alternatives()[a];
                    const auto* first = alternative.elements().isEmpty()
                                            ? nullptr
                                            : dynamic_cast<const WCmlCMap*>(alternative.elements().first());
                    alternative.setPreferred(first && first->nodeHash(false) == wanted);
                }
            }
            element.reset(chosen);
        } else if (const auto* map = dynamic_cast<const WCmlCMap*>(fresh)) {
            element.reset(cmlCopyContentElement(*map));
        }
    } else {
        // The sentence changed shape meanwhile: the word goes in as it was
        // asked for, without the answer's symbols.
        element.reset(cmlCopyContentElement(pending.replacement));
    }
    if (element && replacementFactory()) {
        // The replacement makes the misspelt word again, and with it the
        // spelling error that owns the engine of the word's right-click menu:
        // that engine leaves its owner now and goes once this answer has
        // been handled, instead of being deleted under its own feet.
        if (qobject_cast<WSpellingError*>(QObject::parent())) {
            setParent(nullptr);
            deleteLater();
        }
        // The factory borrows the element, which is freed when this function returns, so a command
        // that needs it later must hold a copy of its own.
        if (QUndoCommand* command = replacementFactory()(pending.position, *element)) {
            if (isSignalConnected(QMetaMethod::fromSignal(&WDocumentSpellerEngine::doAction))) {
                emit doAction(command);
            } else {
                // No undo manager in this program: apply at once (nothing
                // else would take the command).
                command->redo();
                delete command;
            }
            emit actionTaken();
        }
    }
    // The index is looked up by path after the replacement, so that it describes the document as
    // it now stands. If the subdocument has gone, a default index is announced.
    WCmlParserIndex index;
    if (subdocument)
        index = subdocument->cmlStore()
                    ->rootIndex()
                    .getChild(pending.sentencePath.at(0))
                    .getChild(pending.sentencePath.at(1))
                    .getChild(pending.element);
    emit replacementComplete(index);
}

#include "moc_WDocumentSpellerEngine.cpp"
