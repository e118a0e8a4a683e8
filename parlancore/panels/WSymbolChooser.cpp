/*
 * Keeps a list of symbol alternatives in step with the word at the cursor, and turns a pick into a
 * change of the document. A cursor move runs updateFromCursorPosition(), which finds the word's
 * store, element and position and hands them to setCursorWord(). When something differs, that asks
 * for a delayed refresh, and slotRefresh() fills the model. A click or the step key ends in
 * setSymbolAlternative(), which issues a WSymbolAlternativeCommand. initialise() must run first,
 * as it makes the model and connects the cursor.
 */
#include "WSymbolChooser.h"

#include "WCmlAltList.h"
#include "WSentenceMark.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WCursorKeeper.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDesktopWidget.h"
#include "WEnvironment.h"
#include "WStackStore.h"
#include "WParagraph.h"
#include "WParagraphSentenceElement.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "private/WPanelServices.h"
#include "WDocumentCmlStore.h"
#include "WServiceRegistry.h"
#include "WSymbolAlternativeCommand.h"
#include "WSymbolChooserModel.h"
#include "WSymbolChooserView.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

WSymbolChooser::WSymbolChooser(QWidget* parent)
    : WInterfaceWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WSymbolChooserClass"));
    resize(223, 604);
    setWindowTitle(QCoreApplication::translate("WSymbolChooserClass", "Form"));
    auto* content = new QWidget(this);
    m_layout = new QVBoxLayout(content);
    m_layout->setObjectName(QStringLiteral("vboxLayout"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(9, 9, 9, 9);
    m_view = new WSymbolChooserView(content, 16);
    m_view->setObjectName(QStringLiteral("symbolViewFrame"));
    m_layout->addWidget(m_view);
    setWidget(content);
    setTabName(tr("Symbols"));

    // Between these two signals the panel is disabled: slotRefresh() then leaves a current word's
    // list as it stands, and setSymbolAlternative() refuses a choice.
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        connect(events, &WUserEventManager::retextBegin, this, &WSymbolChooser::disable);
        connect(events, &WUserEventManager::retextEnd, this, &WSymbolChooser::respondToRetextEnd);
    }
    connect(m_view, &QAbstractItemView::clicked, this, &WSymbolChooser::symbolClicked);
    // Queued, so that slotRefresh() runs from the event loop after the code that emitted refresh()
    // has returned.
    connect(this, &WSymbolChooser::refresh, this, &WSymbolChooser::slotRefresh, Qt::QueuedConnection);
    if (WUndoManager* undo = WUndoManager::mgr())
        connect(this, &WSymbolChooser::doAction, undo, &WUndoManager::action);
}

WSymbolChooser::~WSymbolChooser() = default;

void WSymbolChooser::initialise()
{
    // A second call would connect the cursor signal again, and each move would then be handled
    // twice.
    if (m_model)
        return;
    m_model = createModel();
    m_view->setModel(m_model);
    m_view->setIconSize(symbolDisplaySize());
    WCmlSymbol noSymbol;
    noSymbol.setMain(nsPanelServices::directory(WDir::ProgramIcons) + QStringLiteral("nosymbol.emf"));
    m_model->setNoSymbolEntry(noSymbol);
    // The cursor manager follows the text engine's cursor; without one (a
    // program or test with no GUI managers) the engine's cursor is followed
    // directly.
    if (WCursorManager* cursor = WCursorManager::mgr())
        connect(cursor, &WCursorManager::cursorMoved, this, &WSymbolChooser::respondToCursorMovement);
    else
        connect(WCursorKeeper::current(), &WCursorKeeper::cursorMoved, this,
                &WSymbolChooser::respondToCursorMovement);
    // F9 typed in a text region steps the word at the cursor through the
    // alternatives this panel lists. Asked of every chooser: one that is
    // finding symbols when made (the extended panel starts so) goes back
    // to the word at the cursor when the key asks it to step.
    QPointer<WSymbolChooser> self(this);
    // The handler holds a guarded pointer: called after the panel is gone, it finds null and does
    // nothing.
    WSubdocument::setNextAlternativeHandler(this, [self] {
        if (self)
            self->stepToNextAlternative();
    });
}

void WSymbolChooser::stepToNextAlternative()
{
    if (!m_model)
        return;
    // The refresh after the last cursor move may still be waiting: the
    // list must be that of the word at the cursor now.
    updateFromCursorPosition();
    // Without this, selectNextSymbol() would count from the selection of the word listed before.
    // The timer already started still fires and refreshes once more.
    if (m_refreshPending)
        slotRefresh();
    if (!hasCurrentElement())
        return;
    setSymbolAlternative(selectNextSymbol());
}

// Chooses its source as initialise() does for the signal, so the position read belongs to the
// cursor whose moves are followed.
const WCursorPosition& WSymbolChooser::cursorPosition()
{
    if (WCursorManager* cursor = WCursorManager::mgr())
        return cursor->cursorPosition();
    return WCursorKeeper::current()->cursorPosition();
}

void WSymbolChooser::respondToCursorMovement()
{
    updateFromCursorPosition();
}

WParagraphSentenceElement* WSymbolChooser::currentSentenceElement() const
{
    return usesCursorContext() ? m_sentenceElement.data() : nullptr;
}

// A second paragraph or a second picword is enough to count as contents, whatever its text. The
// text is looked at just for a lone picword, so a region holding a single blank one counts as
// empty.
bool WSymbolChooser::checkDocumentHasContents(const WSubdocument* subdocument)
{
    if (!subdocument)
        return false;
    const QList<WParagraph*> paragraphs = subdocument->listParagraphs();
    if (paragraphs.isEmpty())
        return false;
    if (paragraphs.size() > 1)
        return true;
    const QList<QPointer<WPicword>>& picwords = paragraphs.first()->listPicwords();
    if (picwords.isEmpty())
        return false;
    if (picwords.size() > 1)
        return true;
    return picwords.first() && !picwords.first()->getAllText().trimmed().isEmpty();
}

namespace {
// Whether the picword is the end marker of the cursor's paragraph while
// it shows no word of its own: empty (a space or Return after the last
// word), or the word still being typed there, which shows no symbols
// yet. The word before it then stands for it.
bool standsForWordBefore(const WCursorPosition& cursor, const WParagraph* paragraph, const WPicword* picword)
{
    if (!paragraph || !picword)
        return false;
    const QList<QPointer<WPicword>>& row = paragraph->listPicwords();
    // The end marker is the last picword of the row; one anywhere else stands for itself.
    if (row.isEmpty() || row.last().data() != picword)
        return false;
    const QString text = picword->getAllText().trimmed();
    if (text.isEmpty())
        return true;
    const auto* region = qobject_cast<const WSubdocument*>(cursor.subdocument());
    // Text that WSentenceMark::ends() accepts counts as finished, even while typing goes on in the
    // paragraph.
    return region && cursor.paragraph() == paragraph && region->typingInParagraph(cursor.paraIndex())
        && !WSentenceMark::ends(text);
}
} // namespace

// Gives back the element to list. When picword is an end marker showing no word of its own,
// picword and characterIndex are moved to the word before it, so callers must go on with the
// changed values. With no word before, both picword and the result are null.
WParagraphSentenceElement* WSymbolChooser::checkSentenceElement(WParagraphSentenceElement* element,
                                                                WPicword*& picword, int& characterIndex)
{
    WParagraph* paragraph = element ? element->masterParagraph() : nullptr;
    if (!paragraph && picword)
        paragraph = cursorPosition().paragraph();
    if (!paragraph || !picword)
        return element;
    if (!standsForWordBefore(cursorPosition(), paragraph, picword))
        return element;
    WPicword* previous = paragraph->getPreviousPicword(picword);
    picword = previous;
    if (!previous)
        return nullptr;
    // Points at the last character: a text of 3 characters gives 2, and an empty one gives 0
    // rather than -1.
    characterIndex = qMax(0, int(previous->getAllText().size()) - 1);
    WParagraphSentenceElement* found = paragraph->elementForPicword(previous);
    if (found && found != element)
        return checkSentenceElement(found, picword, characterIndex);
    return found;
}

// Tries two ways to the word at the cursor: the sentence element of its picword, then the
// alternative list above the picword's own word. If neither leads to a document store, the current
// word is dropped, but the region's store stays connected so that symbols arriving later are
// noticed.
void WSymbolChooser::updateFromCursorPosition()
{
    WCursorPosition position = cursorPosition();
    position.clearCache();
    auto* subdocument = dynamic_cast<WSubdocument*>(position.subdocument());
    // The refresh asked for here finds no current element and so empties the list.
    if (!subdocument || !checkDocumentHasContents(subdocument)) {
        clearCurrentSentenceElement();
        requestRefresh();
        return;
    }
    WPicword* picword = position.picword();
    WParagraph* paragraph = position.paragraph();
    WParagraphSentenceElement* element = picword && paragraph ? paragraph->elementForPicword(picword) : nullptr;
    int characterIndex = position.indexIntoPicword();
    if (picword && paragraph) {
        // The end marker belongs to no element: while it shows no word of
        // its own the word before it stands for it; once the word typed
        // there is finished it is that word, at its end as the cursor is.
        if (!element) {
            if (standsForWordBefore(position, paragraph, picword)) {
                WPicword* previous = paragraph->getPreviousPicword(picword);
                picword = previous;
                if (previous) {
                    characterIndex = qMax(0, int(previous->getAllText().size()) - 1);
                    element = paragraph->elementForPicword(previous);
                }
            }
        }
        element = checkSentenceElement(element, picword, characterIndex);
    }

    int wordIndex = 0;
    if (element && picword) {
        const QList<QPointer<WPicword>>& picwords = element->picwords();
        // With one picword the word is counted inside its text. With several, the word index is
        // the picword's place among them, and characterIndex is turned into an offset into the
        // whole element.
        if (picwords.size() <= 1) {
            wordIndex = WSymbolChooserModel::wordIndexFromCharacterIndex(characterIndex, picword->getAllText());
        } else {
            int before = 0;
            wordIndex = 0;
            for (int i = 0; i < picwords.size(); ++i) {
                if (picwords.at(i).data() == picword) {
                    wordIndex = i;
                    break;
                }
                if (picwords.at(i))
                    before += int(picwords.at(i)->getAllText().size());
            }
            // With picwords of 4 and 5 characters and the cursor 2 into the second, before is 4,
            // characterIndex becomes 6 and wordIndex is 1.
            characterIndex += before;
        }
    } else {
        characterIndex = 0;
    }

    // An element whose parser is not a document store gives null here and is treated below like a
    // word that has no element.
    auto* store = element ? dynamic_cast<WDocumentCmlStore*>(const_cast<WCmlParser*>(element->index().parser()))
                          : nullptr;
    if (!element && picword && picword->cmapIndex().isValid()) {
        // Paragraphs the text engine builds straight from the CML show their
        // words without sentence elements: the picword's word leads to its
        // alternative list (word, alternative, list).
        const WCmlParserIndex word = picword->cmapIndex();
        auto* wordStore = dynamic_cast<WDocumentCmlStore*>(const_cast<WCmlParser*>(word.parser()));
        const WCmlParserIndex alternative = word.getParent();
        const WCmlParserIndex list = alternative.getParent();
        if (wordStore && dynamic_cast<const WCmlAltList*>(wordStore->element(list))) {
            // The last step of the word's path is its place within the alternative.
            const int position = word.numericalIndex().isEmpty() ? 0 : word.numericalIndex().last();
            // Adds up the words ahead of this one, with one character each for the gap. After
            // words of 3 and 5 characters before is 4 + 6 = 10, so a cursor 2 into the third word
            // gives 12.
            int before = 0;
            if (const auto* alt = dynamic_cast<const WCmlCAlt*>(wordStore->element(alternative)))
                for (int k = 0; k < position && k < alt->elements().size(); ++k)
                    if (const auto* map = dynamic_cast<const WCmlCMap*>(alt->elements().at(k)))
                        before += int(map->text().size()) + 1;
            // With no sentence element, selectedAlternativeIndex() goes by the list's preferred
            // mark instead of what an earlier word's element showed.
            m_sentenceElement = nullptr;
            setCursorWord(wordStore, list, before + qMax(0, characterIndex), position);
            return;
        }
    }
    if (!element || !store) {
        // A word not (yet) shown by a sentence element: nothing to offer.
        // The element's index goes invalid when an undo or redo takes its
        // word away: the list still showing it is emptied too.
        if (m_sentenceElement || m_element.isValid() || m_listing) {
            clearCurrentSentenceElement();
            m_refreshNeeded = true;
        }
        // Its symbols may be on their way (a word just finished at a
        // paragraph's end): the list follows the document when they come.
        setCmlStore(subdocument->cmlStore());
        // The flag is set above just when there was something to drop, so moving on through words
        // without symbols does not keep asking for refreshes.
        if (m_refreshNeeded) {
            m_refreshNeeded = false;
            requestRefresh();
        }
        return;
    }
    // Another element needs a refresh even if its index and word index equal those already held.
    if (element != m_sentenceElement)
        m_refreshNeeded = true;
    m_sentenceElement = element;
    setCursorWord(store, element->index(), characterIndex, wordIndex);
}

QSize WSymbolChooser::symbolDisplaySize()
{
    int side = 64;
    // A sixteenth of the screen height, but at least 64: a height of 2160 gives 135, and 768 would
    // give 48 and is raised to 64.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        side = qMax(64, int(screen->geometry().height() * 0.0625));
    return QSize(side, side);
}

WSymbolChooserModel* WSymbolChooser::createModel()
{
    return new WSymbolChooserModel(this);
}

bool WSymbolChooser::hasCurrentElement() const
{
    return usesCursorContext() && m_store && m_element.isValid();
}

void WSymbolChooser::setCursorWord(WDocumentCmlStore* store, const WCmlParserIndex& element, int characterIndex,
                                   int wordIndex)
{
    if (!store || !element.isValid()) {
        clearCurrentSentenceElement();
        requestRefresh();
        return;
    }
    // The last test catches a list whose contents changed while its index stayed the same. A move
    // within one word that alters nothing but characterIndex neither stores it nor refreshes.
    if (store != m_store || element != m_element || wordIndex != m_wordIndex
        || listedContentChanged(store, element)) {
        m_element = element;
        m_characterIndex = characterIndex;
        m_wordIndex = wordIndex;
        setCmlStore(store);
        m_refreshNeeded = true;
    }
    if (m_refreshNeeded) {
        m_refreshNeeded = false;
        requestRefresh();
    }
}

// Compares the store's element with the copy taken by noteListedContent() when the list was last
// filled.
bool WSymbolChooser::listedContentChanged(const WDocumentCmlStore* store, const WCmlParserIndex& element) const
{
    const WCmlNode* node = store->element(element);
    if (const auto* list = dynamic_cast<const WCmlAltList*>(node))
        return !m_listedList || !(*list == *m_listedList);
    // A list was shown and the element is no longer one, so the content differs whatever its text.
    if (m_listedList)
        return true;
    const auto* content = dynamic_cast<const WCmlContentElement*>(node);
    return (content ? content->text() : QString()) != m_listedText;
}

void WSymbolChooser::noteListedContent()
{
    m_listedList.reset();
    m_listedText.clear();
    const WCmlNode* node = m_store && m_element.isValid() ? m_store->element(m_element) : nullptr;
    // A copy is kept, because a pointer into the store would follow its changes and leave nothing
    // to compare with.
    if (const auto* list = dynamic_cast<const WCmlAltList*>(node))
        m_listedList = std::make_unique<WCmlAltList>(*list);
    else if (const auto* content = dynamic_cast<const WCmlContentElement*>(node))
        m_listedText = content->text();
}

void WSymbolChooser::setCmlStore(WDocumentCmlStore* store)
{
    // Leaving the same store alone keeps its signals from being connected twice. Null is ignored
    // as well: letting a store go is the work of clearCurrentSentenceElement().
    if (!store || store == m_store)
        return;
    if (m_store) {
        disconnect(m_store.data(), &WDocumentCmlStore::symbolsLoaded, this, &WSymbolChooser::respondToSymbolsLoaded);
        disconnect(m_store.data(), &QObject::destroyed, this, &WSymbolChooser::clearCurrentSentenceElement);
    }
    m_store = store;
    connect(store, &WDocumentCmlStore::symbolsLoaded, this, &WSymbolChooser::respondToSymbolsLoaded);
    connect(store, &QObject::destroyed, this, &WSymbolChooser::clearCurrentSentenceElement);
}

// Forgets the word and the store, including the store's connections, but does not touch the list
// on show; a caller that wants it emptied must ask for a refresh afterwards.
void WSymbolChooser::clearCurrentSentenceElement()
{
    m_sentenceElement = nullptr;
    m_element = WCmlParserIndex();
    m_characterIndex = -1;
    m_wordIndex = -1;
    if (m_store) {
        disconnect(m_store.data(), nullptr, this, nullptr);
        m_store = nullptr;
    }
}

void WSymbolChooser::setEnvironmentCurrent(bool current)
{
    m_environmentCurrent = current;
    if (current) {
        enable();
    } else {
        // The list is emptied directly, as no refresh is requested here; the current element stays
        // set.
        if (m_model)
            m_model->clear();
        disable();
    }
}

// Requests made while one is waiting fold into it, so a run of quick cursor moves fills the list
// once.
void WSymbolChooser::requestRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // The timer remembers the count at its start. If that was 3 and cancelRefresh() has since made
    // it 4, the timer fires without emitting anything.
    const quint64 cancels = m_refreshCancels;
    QTimer::singleShot(refreshDelay, this, [this, cancels] {
        if (cancels == m_refreshCancels)
            emit refresh();
    });
}

void WSymbolChooser::cancelRefresh()
{
    // Clearing the flag lets a new request start its own timer at once, even while the cancelled
    // one is still running.
    m_refreshPending = false;
    ++m_refreshCancels;
}

WCmlParserIndex WSymbolChooser::selectedAlternativeIndex() const
{
    if (!m_store)
        return WCmlParserIndex();
    // The alternative the paragraph shows, when the word came from it.
    if (m_sentenceElement && m_sentenceElement->selectedAlternative().isValid())
        return m_sentenceElement->selectedAlternative();
    const auto* list = dynamic_cast<const WCmlAltList*>(m_store->element(m_element));
    if (!list)
        return WCmlParserIndex();
    // A list with no preferred alternative gives a negative number, which is raised to 0: the
    // first alternative then counts as selected.
    return m_element.getChild(qMax(0, list->preferredAlternativeIndex()));
}

void WSymbolChooser::slotRefresh()
{
    // Cleared ahead of the early returns; otherwise a refresh that found the panel disabled would
    // block the requests after it.
    m_refreshPending = false;
    if (!m_model)
        return;
    // Tested before isEnabled(), so a list without a current word is emptied even in a disabled
    // panel.
    if (!hasCurrentElement()) {
        noteListedContent();
        m_model->clear();
        m_listing = false;
        return;
    }
    if (!isEnabled())
        return;
    // Noted together with filling the model, so that listedContentChanged() compares against what
    // the list really shows.
    noteListedContent();
    m_model->setDataSource(m_store, m_element, selectedAlternativeIndex(), m_characterIndex);
    m_listing = true;
    const QPair<WCmlCMap, int> selection = findCMapForSelection();
    m_view->setCurrentlySelectedAlternative(m_model->index(selection.first, selection.second));
}

// Returns the word at the cursor within the selected alternative, paired with that alternative's
// number of elements; the model turns the pair into the entry to select. An element that is itself
// a word gives that word and 0.
QPair<WCmlCMap, int> WSymbolChooser::findCMapForSelection() const
{
    QPair<WCmlCMap, int> result(WCmlCMap(), 0);
    if (!hasCurrentElement())
        return result;
    const WCmlNode* node = m_store->element(m_element);
    if (const auto* word = dynamic_cast<const WCmlCMap*>(node)) {
        result.first = *word;
        return result;
    }
    const auto* alternative = dynamic_cast<const WCmlCAlt*>(m_store->element(selectedAlternativeIndex()));
    if (!alternative)
        return result;
    const WCmlContentElementList& elements = alternative->elements();
    result.second = elements.size();
    const int e = WSymbolChooserModel::contentElementFromCharacterIndex(m_characterIndex, elements);
    // An index past the last element leaves the word empty while the count stays set.
    if (e < elements.size())
        if (const auto* word = dynamic_cast<const WCmlCMap*>(elements.at(e)))
            result.first = *word;
    return result;
}

void WSymbolChooser::symbolClicked(const QModelIndex& index)
{
    if (!index.isValid() || !m_model)
        return;
    // This role carries the number of the entry's alternative. An entry without one changes no
    // symbol, yet the focus still goes back to the document.
    const QVariant alternative = m_model->data(index, Qt::UserRole + 1);
    if (alternative.isValid())
        setSymbolAlternative(alternative.toInt());
    // The symbol is chosen for the word the user is writing: the keys go
    // back to the document, so that the typing goes on there.
    if (WEnvironment* environment = WEnvironment::current())
        if (QWidget* document = environment->documentWidget())
            document->setFocus(Qt::OtherFocusReason);
}

void WSymbolChooser::setSymbolAlternative(int alternative)
{
    if (!hasCurrentElement() || !isEnabled() || !m_environmentCurrent)
        return;
    const auto* list = dynamic_cast<const WCmlAltList*>(m_store->element(m_element));
    if (!list || alternative < 0 || alternative >= list->alternatives().size()) {
        // No such alternative: show the word's list as it is.
        emit refresh();
        return;
    }
    // The list is read before the command runs, since the command's merge can replace the nodes
    // this pointer leads to.
    if (WEnvironment* environment = WEnvironment::current())
        environment->storeUserAlternative(*list, list->alternatives().at(alternative));
    if (m_sentenceElement) {
        WCursorPosition position = cursorPosition();
        position.clearCache();
        if (position.subdocument())
            if (WPicword* picword = position.picword())
                picword->setFromF9(true);
    }
    // The command may outlive the panel, so its callback checks that the panel still exists before
    // asking for a refresh.
    QPointer<WSymbolChooser> self(this);
    auto* command = new WSymbolAlternativeCommand(m_store, m_element, alternative, [self] {
        if (self)
            self->requestRefresh();
    });
    // With nothing connected to doAction, an emitted command would be neither run nor deleted.
    // When it is connected, the command is left to the receiver.
    if (isSignalConnected(QMetaMethod::fromSignal(&WSymbolChooser::doAction))) {
        emit doAction(command);
    } else {
        // No undo manager in this program: apply at once.
        command->redo();
        delete command;
    }
    // Shows the new choice at once instead of after the delay of the refresh the callback asks
    // for.
    slotRefresh();
}

// Falls back to 0, the first alternative, when there is no model or no next entry.
int WSymbolChooser::selectNextSymbol() const
{
    if (!m_model)
        return 0;
    const QModelIndex next = m_model->getNextItemIndex(m_view->currentlySelectedAlternative(), true);
    return next.isValid() ? m_model->data(next, Qt::UserRole + 1).toInt() : 0;
}

void WSymbolChooser::enable()
{
    setEnabled(true);
}

void WSymbolChooser::disable()
{
    setEnabled(false);
}

void WSymbolChooser::respondToRetextEnd()
{
    // Acted on at the next cursor update, which then refreshes even if the word is the same as
    // before.
    m_refreshNeeded = true;
    enable();
}

void WSymbolChooser::respondToSymbolsLoaded(int paragraph)
{
    // With no current word, the symbols that have just come may be the ones the cursor's word was
    // waiting for, so the cursor is looked up again.
    if (!m_sentenceElement && !m_element.isValid()) {
        updateFromCursorPosition();
        return;
    }
    if (sender() != m_store)
        return;
    if (WParagraphSentenceElement* element = m_sentenceElement.data()) {
        WParagraph* master = element->masterParagraph();
        auto* subdocument = dynamic_cast<WSubdocument*>(cursorPosition().subdocument());
        if (!master || !subdocument)
            return;
        const QList<WParagraph*> paragraphs = subdocument->listParagraphs();
        // The number counts paragraphs within the cursor's region, and an answer for a paragraph
        // other than the current element's is ignored.
        if (paragraph < 0 || paragraph >= paragraphs.size() || paragraphs.at(paragraph) != master)
            return;
        updateFromCursorPosition();
        WCursorPosition position = cursorPosition();
        position.clearCache();
        WPicword* picword = position.picword();
        WParagraph* at = position.paragraph();
        // Asks for a refresh even where the update saw no change, except with the cursor on the
        // paragraph's last picword, its end marker.
        if (position.isValid() && picword && at && !at->listPicwords().isEmpty()
            && at->listPicwords().last().data() != picword)
            requestRefresh();
        return;
    }
    if (!hasCurrentElement())
        return;
    // The answer may have made the cursor's word another one (the word at
    // a paragraph's end once finished shows its own symbols).
    WCursorPosition position = cursorPosition();
    position.clearCache();
    const auto* region = qobject_cast<WSubdocument*>(position.subdocument());
    if (region && region->cmlStore() == m_store && position.paraIndex() == paragraph) {
        updateFromCursorPosition();
        // The update may have dropped the word, and m_element would then have no path to look at.
        if (!hasCurrentElement())
            return;
    }
    const QList<int> path = m_element.numericalIndex();
    // The element's paragraph is the first step of its path below the body.
    if (!path.isEmpty() && path.contains(paragraph))
        requestRefresh();
}

void WSymbolChooser::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and the list is kept for those.
    if (!event->spontaneous())
        requestRefresh();
    WInterfaceWidget::showEvent(event);
}

WSymbolChooserModel* WSymbolChooser::model() const
{
    return m_model.data();
}

WDocumentCmlStore* WSymbolChooser::cmlStore() const
{
    return m_store.data();
}

#include "moc_WSymbolChooser.cpp"
