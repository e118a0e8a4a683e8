#include "WDocumentCellActionTarget.h"

#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDesktopWidget.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WDrawableUserCommand.h"
#include "WEnvironment.h"
#include "WEnvironmentWindow.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WParagraphSentenceElement.h"
#include "WSubdocument.h"
#include "WTextCommandFactory.h"
#include "WUndoManager.h"
#include "WStackStore.h"
#include "WUserEventManager.h"
#include "WCmdAddToWordList.h"
#include "WCmlSymbol.h"
#include "WConcept.h"
#include "WGraphic.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WServiceRegistry.h"
#include "WSpeechManager.h"
#include "WTextSpeechSwitches.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"
#include "WCmdChangeWrapableGeometry.h"
#include "WScanController.h"
#include "WSendCellContentsCommand.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WPicword.h"
#include "WXmlDepthGuard.h"
#include "WCmdReplaceTextViaContentElement.h"

#include <QDomDocument>

#include <QApplication>
#include <QColor>
#include <QMessageBox>
#include <QMimeData>
#include <QStringList>
#include <QUndoStack>

namespace {

// The environment an action belongs to, else the current one.
WEnvironment* environmentOf(const QObject* action)
{
    if (WEnvironment* owner = WEnvironment::owner(action))
        return owner;
    return WEnvironment::current();
}

WStackStore* stackStoreOf(const QObject* action)
{
    WEnvironment* environment = environmentOf(action);
    return environment && environment->hasStackStore() ? &environment->stackStore() : nullptr;
}

WDrawableStack* stackOf(const QObject* object)
{
    for (QObject* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (auto* stack = qobject_cast<WDrawableStack*>(p))
            return stack;
    return nullptr;
}

// While switch scanning runs, a grid or tray a link shows is scanned next,
// over the cells it shows now: a grid that lay behind another since it was
// loaded made its scanner before its cells had their words, and would
// offer only its link back.
void beginScanningAt(WAbstractStackable* shown)
{
    WScanController* controller = WScanController::current();
    if (!controller || !controller->isScanning())
        return;
    if (auto* grid = qobject_cast<WGrid*>(shown))
        grid->createSwitchScanner();
    controller->beginAt(shown);
}

} // namespace

namespace {
WDocumentCellActionTarget::Question s_question = nullptr;
}

WDocumentCellActionTarget::WDocumentCellActionTarget() = default;

void WDocumentCellActionTarget::setQuestion(Question question)
{
    s_question = question;
}

bool WDocumentCellActionTarget::confirm(const QString& question)
{
    if (s_question)
        return s_question(question);
    return QMessageBox::question(QApplication::activeWindow(), QCoreApplication::applicationName(), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

WDocumentCellActionTarget::~WDocumentCellActionTarget() = default;

void WDocumentCellActionTarget::setUndoStack(QUndoStack* stack)
{
    m_undoStack = stack;
    m_ownStackSet = stack != nullptr;
}

namespace {

// Whether the text region lies in the environment's writing document (not
// in a cell or text box of one of its stages).
bool inWritingDocument(WEnvironment& environment, const WSubdocument* region)
{
    QWidget* document = environment.documentWidget();
    QWidget* shownIn = region ? region->parentWidget() : nullptr;
    return document && shownIn && (shownIn == document || document->isAncestorOf(shownIn));
}

// In use mode the cells write into the writing document, wherever the text
// cursor has gone: arrow mode takes it away, and the designer may have left
// it in a cell. It is put back where the environment kept it, in text mode,
// so that a chosen cell always reaches the document.
void ensureDocumentCursor()
{
    if (WDrawableServices::current().designMode())
        return;
    WEnvironment* environment = WEnvironment::current();
    WCursorKeeper* keeper = WCursorKeeper::current();
    if (!environment || !keeper || !environment->documentWidget())
        return;
    if (keeper->isValid() && inWritingDocument(*environment, keeper->cursorSubdocument()))
        return;
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->setInteractMode(WUserEventManager::TextMode);
    environment->restoreCursor();
}

} // namespace

WSubdocument* WDocumentCellActionTarget::cursorSubdocument()
{
    ensureDocumentCursor();
    WCursorKeeper* keeper = WCursorKeeper::current();
    if (!keeper || !keeper->isValid())
        return nullptr;
    return keeper->cursorSubdocument();
}

bool WDocumentCellActionTarget::perform(Operation operation, const QVariantList& arguments)
{
    switch (operation) {
    case InsertText:
        noteAdditionStart();
        return !arguments.isEmpty() && insertText(arguments.constFirst().toString());
    case InsertReturn:
        noteAdditionStart();
        return insertReturn();
    case EndSentence:
        return endSentence(arguments.value(0).toString());
    case NewParagraph:
        return newParagraph(arguments.value(0).toString(), arguments.value(1).toBool());
    case SaveDocumentAs:
        return saveDocumentAs();
    case PasteCellContents:
        noteAdditionStart();
        return !arguments.isEmpty() && pasteCellContents(arguments.constFirst().value<QObject*>());
    case AddToWordList:
        return arguments.size() >= 2 && addToWordList(arguments.at(0).toString(), arguments.at(1).toString());
    case InsertCellGraphic:
        return !arguments.isEmpty() && insertCellGraphic(arguments.constFirst().value<QObject*>(), arguments.value(1).toInt());
    case ChangeWrapableGraphicSize:
        // A size of -1 (anything below 1) asks for one step; a fixed size is
        // what SetWrapableGraphicSize gives.
        if (arguments.value(0, -1).toInt() >= 1)
            return setFloatingGraphicSize(arguments.value(0).toInt() * 10);
        return stepFloatingGraphics(arguments.value(1).toBool());
    case SetWrapableGraphicSize:
        return !arguments.isEmpty() && setFloatingGraphicSize(arguments.constFirst().toInt());
    case Backspace:
        return deleteAtCursor(WSubdocument::KeyBackspace);
    case Delete:
        return deleteAtCursor(WSubdocument::KeyDelete);
    case DeleteLastWord:
        return deleteLastWord();
    case Undo:
        return undo();
    case Redo:
        return redo();
    case ProcessF11:
        return processF11();
    case CursorLeft:
    case CursorRight:
    case CursorUp:
    case CursorDown:
    case CursorHome:
    case CursorEnd:
        return moveCursor(operation, arguments);
    case ToggleCapsLock:
        m_capsLock = !m_capsLock;
        return true;
    case SelectWord:
    case SelectSentence:
    case SelectParagraph:
    case SelectAll:
    case SelectNone:
    case AlignParagraph:
    case AlignGraphics:
    case IncreaseParaIndent:
    case DecreaseParaIndent:
    case SetBullet:
    case CapitaliseNextLetter:
    case SetBold:
    case SetUnderline:
    case SetItalic:
    case SetShadow:
    case SetNormal:
    case SetTextColour:
    case SetFontFacename:
    case SetFontSize:
    case SetGraphicSize:
    case MarkPartOfSpeech:
    case ChangeAllSizeRelative:
    case ChangeFontSizeRelative:
    case ChangeGraphicSizeRelative:
    case ProcessF9:
    case ToggleTextSymbolMode:
        return throughUserEvents(operation, arguments);
    case PreviousPage:
    case NextPage:
    case FirstPage:
    case LastPage:
    case PrintDirect:
        return throughDesktop(operation);
    default:
        // Not supported by the text engine yet: nothing changes.
        return false;
    }
}

bool WDocumentCellActionTarget::throughUserEvents(Operation operation, const QVariantList& arguments)
{
    // The user event manager's own actions find the text from the cursor
    // and the highlight, as the menus' do; they need a cursor.
    WUserEventManager* events = WUserEventManager::mgr();
    WSubdocument* subdocument = cursorSubdocument();
    if (!events || !subdocument)
        return false;
    switch (operation) {
    case SelectWord:
        events->selectWord();
        return true;
    case SelectSentence:
        events->selectSentence();
        return true;
    case SelectParagraph:
        events->selectParagraph();
        return true;
    case SelectAll:
        events->selectAll();
        return true;
    case SelectNone:
        subdocument->setHighlightedRange(WDocumentRange());
        return true;
    case AlignParagraph: {
        const int align = arguments.isEmpty() ? -1 : arguments.constFirst().toInt();
        if (align < 0 || align > 2)
            return false;
        events->setParagraphAlign(align);
        return true;
    }
    case IncreaseParaIndent:
        events->increaseParaIndent();
        return true;
    case DecreaseParaIndent:
        events->decreaseParaIndent();
        return true;
    case CapitaliseNextLetter:
        events->capitaliseNextLetter();
        return true;
    case AlignGraphics: {
        const int align = arguments.isEmpty() ? -1 : arguments.constFirst().toInt();
        if (align < 0 || align > 2)
            return false;
        events->setAlignGr(align);
        return true;
    }
    case SetBullet: {
        // The menus' bullet toggles; the action asks for one state, so the
        // toggle runs only where some paragraph is not in it yet.
        const bool on = arguments.isEmpty() || arguments.constFirst().toBool();
        const WParagraph* paragraph = WCursorKeeper::current()->cursorParagraph();
        if (!paragraph || paragraph->bullet() == on)
            return false;
        events->toggleBullet();
        return true;
    }
    case SetBold:
        events->setBold();
        return true;
    case SetUnderline:
        events->setUnderline();
        return true;
    case SetItalic:
        events->setItalic();
        return true;
    case SetShadow:
        events->setShadow();
        return true;
    case SetNormal:
        events->setNormal();
        return true;
    case SetTextColour: {
        const QColor colour = arguments.isEmpty() ? QColor() : arguments.constFirst().value<QColor>();
        if (!colour.isValid())
            return false;
        events->setTextColour(colour);
        return true;
    }
    case SetFontFacename: {
        const QString face = arguments.isEmpty() ? QString() : arguments.constFirst().toString();
        if (face.trimmed().isEmpty())
            return false;
        events->setFontFacename(face);
        return true;
    }
    case SetFontSize: {
        const int points = arguments.isEmpty() ? 0 : arguments.constFirst().toInt();
        if (points <= 0)
            return false;
        events->setFontSize(points);
        return true;
    }
    case SetGraphicSize: {
        // The size comes as text, as the symbol size dialog gives it.
        bool ok = false;
        const int size = arguments.isEmpty() ? 0 : arguments.constFirst().toString().trimmed().toInt(&ok);
        if (!ok || size <= 0)
            return false;
        events->setGraphicSize(size);
        return true;
    }
    case MarkPartOfSpeech: {
        if (arguments.size() < 2)
            return false;
        const QColor colour = arguments.at(1).value<QColor>();
        if (!colour.isValid())
            return false;
        events->markPartOfSpeech(arguments.at(0).toString(), colour);
        return true;
    }
    case ChangeAllSizeRelative:
        events->changeAllSizeRelative(arguments.value(0).toBool());
        return true;
    case ChangeFontSizeRelative:
        events->changeFontSizeRelative(arguments.value(0).toBool());
        return true;
    case ChangeGraphicSizeRelative:
        events->changeGraphicSizeRelative(arguments.value(0).toBool());
        return true;
    case ProcessF9:
        events->processF9();
        return true;
    case ToggleTextSymbolMode:
        events->toggleTextSymbolMode();
        return true;
    default:
        return false;
    }
}

bool WDocumentCellActionTarget::processF11()
{
    // The retext belongs to the environment of the text at the cursor; a
    // cursor in no environment's text goes to the current one, through the
    // user event manager.
    WSubdocument* subdocument = cursorSubdocument();
    if (!subdocument)
        return false;
    if (WEnvironment* environment = WEnvironment::owner(subdocument)) {
        environment->beginRetext();
        return true;
    }
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        events->processF11();
        return true;
    }
    return false;
}

bool WDocumentCellActionTarget::throughDesktop(Operation operation)
{
    // Pages and printing belong to the document of the current
    // environment, cursor or not.
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events || !WEnvironment::current())
        return false;
    switch (operation) {
    case PreviousPage:
        events->previousPage();
        return true;
    case NextPage:
        events->nextPage();
        return true;
    case FirstPage:
        events->firstPage();
        return true;
    case LastPage:
        events->lastPage();
        return true;
    case PrintDirect:
        events->printDirect();
        return true;
    default:
        return false;
    }
}

bool WDocumentCellActionTarget::moveCursor(Operation operation, const QVariantList& arguments)
{
    WSubdocument* region = cursorSubdocument();
    if (!region)
        return false;
    const int modifiers = arguments.value(0).toInt();
    switch (operation) {
    case CursorLeft:
        region->processCursorLeft(modifiers);
        return true;
    case CursorRight:
        region->processCursorRight(modifiers);
        return true;
    case CursorUp:
        region->processCursorUp(modifiers);
        return true;
    case CursorDown:
        region->processCursorDown(modifiers);
        return true;
    case CursorHome:
        region->processCursorHome(modifiers);
        return true;
    case CursorEnd:
        region->processCursorEnd(modifiers);
        return true;
    default:
        return false;
    }
}

bool WDocumentCellActionTarget::showStackable(const QUuid& stackable,
                                              const nsUserCommand::WDrawableUserCommand* from)
{
    WStackStore* store = stackStoreOf(from);
    WAbstractStackable* target = store ? store->findStackableById(WStackableId(stackable)) : nullptr;
    WDrawableStack* stack = target ? stackOf(target) : nullptr;
    if (!stack)
        return false;
    stack->setCurrentDrawable(target);
    beginScanningAt(target);
    return true;
}

bool WDocumentCellActionTarget::showPreviousStackable(const nsUserCommand::WDrawableUserCommand* from)
{
    // The stack that holds the cell goes back to the newest stackable it
    // showed before that still exists.
    WDrawableStack* stack = stackOf(from);
    if (!stack)
        return false;
    const WAbstractStackable* current = stack->currentDrawable();
    const QList<QPointer<WAbstractStackable>> history = stack->getStackHistory();
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        WAbstractStackable* earlier = it->data();
        if (earlier && earlier != current && stack->drawableIndexAt(earlier) >= 0) {
            stack->setCurrentDrawable(earlier);
            beginScanningAt(earlier);
            return true;
        }
    }
    return false;
}

QString WDocumentCellActionTarget::stackableName(const QUuid& stackable) const
{
    WStackStore* store = stackStoreOf(nullptr);
    const WAbstractStackable* found = store ? store->findStackableById(WStackableId(stackable)) : nullptr;
    return found ? found->displayName() : QString();
}

QUuid WDocumentCellActionTarget::stackableByName(const QString& name) const
{
    WStackStore* store = stackStoreOf(nullptr);
    const WAbstractStackable* found = store && !name.isEmpty() ? store->findStackableByName(name) : nullptr;
    return found ? found->stackableId().uuid() : QUuid();
}

void WDocumentCellActionTarget::registerLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link)
{
    if (WStackStore* store = stackStoreOf(link); store && !stackable.isNull())
        store->registerGridLink(WStackableId(stackable), link);
}

void WDocumentCellActionTarget::unregisterLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link)
{
    if (WStackStore* store = stackStoreOf(link); store && !stackable.isNull())
        store->unregisterGridLink(WStackableId(stackable), link);
}

QString WDocumentCellActionTarget::windowFileName(const nsUserCommand::WDrawableUserCommand* from) const
{
    WEnvironment* environment = environmentOf(from);
    WEnvironmentWindow* window = environment ? environment->parentWindow() : nullptr;
    return window ? window->currentFilename() : QString();
}

bool WDocumentCellActionTarget::saveDocument(const QString& path, const nsUserCommand::WDrawableUserCommand* from)
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    return windows && !path.isEmpty() && windows->saveDocument(path, WEnvironment::owner(from));
}

bool WDocumentCellActionTarget::loadDocument(const QString& path)
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    return windows && !path.isEmpty() && windows->loadDocument(path) != nullptr;
}

bool WDocumentCellActionTarget::saveEnvironment(const QString& path, const nsUserCommand::WDrawableUserCommand* from)
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    return windows && !path.isEmpty() && windows->saveEnvironment(path, WEnvironment::owner(from));
}

bool WDocumentCellActionTarget::loadEnvironment(const QString& path)
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    return windows && !path.isEmpty() && windows->loadEnvironment(path) != nullptr;
}

void WDocumentCellActionTarget::beginMacro(const QString& text)
{
    if (m_macroDepth++ == 0)
        m_additionNoted = false;
    WDrawableServices::current().macroBegin(text);
}

void WDocumentCellActionTarget::endMacro()
{
    if (m_macroDepth > 0)
        --m_macroDepth;
    WDrawableServices::current().macroEnd();
}

void WDocumentCellActionTarget::noteAdditionStart()
{
    // In a macro the addition starts where its first piece went in.
    if (m_macroDepth > 0 && m_additionNoted)
        return;
    m_additionNoted = true;
    WCursorKeeper* keeper = WCursorKeeper::current();
    m_additionStart = keeper && keeper->isValid() ? keeper->cursorPosition() : WCursorPosition();
}

bool WDocumentCellActionTarget::pasteCellContents(const QObject* cell)
{
    // The cell's text with the symbols it shows, pasted as one step in
    // place of the highlight or at the cursor.
    WSubdocument* region = cursorSubdocument();
    const WSubdocument* source = cell ? cell->findChild<WSubdocument*>() : nullptr;
    if (!region || !source || source == region || !region->acceptsTextInput())
        return false;
    const QList<WParagraph*> paragraphs = source->listParagraphs();
    if (paragraphs.isEmpty())
        return false;
    const WDocumentRange whole = source->completeRange();
    QMimeData data;
    if (!whole.isValid() || !source->copyRange(whole, data))
        return false;
    // A cell of one or two words keeps the word class chosen in it.
    int words = 0;
    for (const WPicword* picword : paragraphs.constFirst()->listPicwords())
        if (picword && !picword->getAllText().trimmed().isEmpty())
            ++words;
    if (words <= 2)
        nsUserCommand::WSendCellContentsCommand::checkPartsOfSpeech(data);
    if (!keepChoicesOfCell(data, m_capsLock, wordsWithReadings(*source)))
        return false;
    // The cell's words go in as words of their own: a paste at a word's
    // end (or start) would join them to that word, which then shows no
    // symbol ("We" and a cell's "like" made "Welike"). A blank closes the
    // word before, or follows the pasted words, as typing would; in the
    // middle of a word the paste splits it as it is.
    bool spaceBefore = false;
    bool spaceAfter = false;
    if (WCursorKeeper* keeper = WCursorKeeper::current(); keeper && keeper->isValid()) {
        const WCursorPosition at = keeper->cursorPosition();
        const WPicword* word = at.picword();
        const QString text = word ? word->getAllText() : QString();
        const int offset = at.indexIntoPicword();
        if (offset >= 0 && offset <= text.size()) {
            const bool letterBefore = offset > 0 && !text.at(offset - 1).isSpace();
            const bool letterAfter = offset < text.size() && !text.at(offset).isSpace();
            spaceBefore = letterBefore && !letterAfter;
            spaceAfter = letterAfter && !letterBefore;
        }
    }
    if (!spaceBefore && !spaceAfter)
        return region->paste(&data);
    beginMacro(QObject::tr("Send cell contents"));
    if (spaceBefore)
        region->processKey(QStringLiteral(" "), ' ');
    const bool pasted = region->paste(&data);
    if (pasted && spaceAfter)
        region->processKey(QStringLiteral(" "), ' ');
    endMacro();
    return pasted;
}

namespace {

// Capitals of the characters one by one, so the length and with it every
// offset into the text stay as they were.
QString capitals(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

void capitaliseWords(WCmlContentElementList& elements)
{
    for (WCmlContentElement* element : elements) {
        if (auto* map = dynamic_cast<WCmlCMap*>(element)) {
            map->setText(capitals(map->text()));
        } else if (auto* list = dynamic_cast<WCmlAltList*>(element)) {
            for (int a = 0; a < list->alternatives().size(); ++a)
                capitaliseWords(list->alternatives().pointerAt(a)->elements());
            list->clearNodeHash();
        }
    }
}

} // namespace

QList<bool> WDocumentCellActionTarget::wordsWithReadings(const WSubdocument& cellText)
{
    QList<bool> out;
    const WDocumentCmlStore* store = cellText.cmlStore();
    if (!store)
        return out;
    for (const WCmlBodyElement* element : store->cml().body().elements())
        if (const auto* paragraph = dynamic_cast<const WCmlCP*>(element))
            for (int s = 0; s < paragraph->sentences().size(); ++s)
                for (const WCmlContentElement* word : paragraph->sentences().at(s).elements()) {
                    const auto* list = dynamic_cast<const WCmlAltList*>(word);
                    out.append(list && list->alternatives().size() > 1);
                }
    return out;
}

bool WDocumentCellActionTarget::keepChoicesOfCell(QMimeData& data, bool capitalise, const QList<bool>& chosen)
{
    QDomDocument clip;
    if (!WXmlDepthGuard::setContent(clip, data.data(WSubdocument::CONTENT_MIME_TYPE)))
        return false;
    QDomElement root = clip.documentElement();
    const QDomElement cmlElement = root.firstChildElement(QStringLiteral("cml"));
    WCml cml;
    if (root.tagName() != QLatin1String("pk_clipboard_data") || cmlElement.isNull() || !cml.fromXml(cmlElement))
        return false;
    if (capitalise) {
        for (WCmlBodyElement* element : cml.body().elements())
            if (auto* paragraph = dynamic_cast<WCmlCP*>(element))
                for (int s = 0; s < paragraph->sentences().size(); ++s)
                    capitaliseWords(paragraph->sentences().pointerAt(s)->elements());
        // The formatting follows the text, segment by segment.
        const QDomNodeList texts = root.firstChildElement(QStringLiteral("formatting")).elementsByTagName(QStringLiteral("text"));
        for (int i = 0; i < texts.size(); ++i)
            for (QDomNode n = texts.at(i).firstChild(); !n.isNull(); n = n.nextSibling())
                if (n.isCharacterData())
                    n.toCharacterData().setData(capitals(n.toCharacterData().data()));
        data.setText(capitals(data.text()));
    }
    // Each word with several readings keeps the one the cell shows (the
    // preferred, else the first) as the user's choice, which the document
    // keeps when it symbolises the pasted text again.
    QList<QDomElement> records;
    const QDomElement formatting = root.firstChildElement(QStringLiteral("formatting"));
    for (QDomElement e = formatting.firstChildElement(QStringLiteral("element")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("element")))
        records.append(e);
    // One formatting record per element of a sentence, in order.
    QList<WCmlContentElement*> elements;
    for (WCmlBodyElement* element : cml.body().elements())
        if (auto* paragraph = dynamic_cast<WCmlCP*>(element))
            for (int s = 0; s < paragraph->sentences().size(); ++s)
                elements.append(paragraph->sentences().pointerAt(s)->elements().pointers());
    // A word the cell shows in one of several readings goes as the copy
    // holds it: alone (the reading shown) or as its list. Either way the
    // reading is the pupil's choice, as a retext is: symbolising the
    // sentence again (the words around it change what "I" is taken for)
    // keeps it, so the document shows the picture the cell showed. A word
    // alone becomes a list of that one reading for this.
    const bool cellTells = chosen.size() == elements.size();
    for (int i = 0; i < elements.size(); ++i) {
        if (auto* word = dynamic_cast<WCmlCMap*>(elements.at(i)); word && cellTells && chosen.at(i)) {
            WCmlContentElementList* owner = nullptr;
            int at = -1;
            for (WCmlBodyElement* element : cml.body().elements())
                if (auto* paragraph = dynamic_cast<WCmlCP*>(element))
                    for (int s = 0; s < paragraph->sentences().size() && at < 0; ++s) {
                        WCmlContentElementList& list = paragraph->sentences().pointerAt(s)->elements();
                        for (int e = 0; e < list.size(); ++e)
                            if (list.at(e) == word) {
                                owner = &list;
                                at = e;
                                break;
                            }
                    }
            if (!owner)
                continue;
            auto* list = new WCmlAltList;
            WCmlCAlt reading;
            reading.elements().append(owner->takeAt(at));
            list->alternatives().append(reading);
            list->regenIds(true);
            owner->insert(at, list);
            elements[i] = list;
        }
        auto* list = dynamic_cast<WCmlAltList*>(elements.at(i));
        if (!list || list->alternatives().isEmpty())
            continue;
        const int shown = qMax(0, list->preferredAlternativeIndex());
        if (shown >= list->alternatives().size())
            continue;
        for (int a = 0; a < list->alternatives().size(); ++a) {
            WCmlCAlt* reading = list->alternatives().pointerAt(a);
            reading->setPreferred(a == shown);
            if (a == shown && (!cellTells || chosen.at(i)))
                reading->setProtected(true);
            reading->clearNodeHash();
        }
        list->clearNodeHash();
        if (records.size() != elements.size())
            continue;
        QDomElement record = records.at(i);
        for (QDomElement old = record.firstChildElement(QStringLiteral("alternative")); !old.isNull();
             old = record.firstChildElement(QStringLiteral("alternative")))
            record.removeChild(old);
        QStringList hashes;
        for (unsigned int h : list->alternatives().at(shown).alternativeHash())
            hashes << QString::number(h);
        QDomElement choice = clip.createElement(QStringLiteral("alternative"));
        choice.setAttribute(QStringLiteral("overridden"), QStringLiteral("true"));
        choice.appendChild(clip.createTextNode(hashes.join(QLatin1Char(':'))));
        record.appendChild(choice);
    }
    QDomElement rewritten = clip.createElement(QStringLiteral("cml"));
    if (!cml.toXml(rewritten))
        return false;
    root.replaceChild(rewritten, cmlElement);
    data.setData(WSubdocument::CONTENT_MIME_TYPE, clip.toString(1).toUtf8());
    return true;
}

bool WDocumentCellActionTarget::addToWordList(const QString& word, const QString& picture)
{
    WSubdocument* region = cursorSubdocument();
    if (!region || word.trimmed().isEmpty() || picture.isEmpty())
        return false;
    WCmlSymbol symbol;
    symbol.setSymset(WConcept::User);
    symbol.setMain(picture);
    emit region->doAction(new nsCmdSubdocument::WCmdAddToWordList(region, word.trimmed(), symbol));
    return true;
}

bool WDocumentCellActionTarget::insertCellGraphic(QObject* cell, int alignment)
{
    if (alignment < 0 || alignment > 2)
        return false;
    WSubdocument* region = cursorSubdocument();
    WParagraph* paragraph = region ? WCursorKeeper::current()->cursorParagraph() : nullptr;
    if (!paragraph || !region->acceptsTextInput())
        return false;
    // A grid cell's picture, or the picture a tray cell or frame holds.
    WGraphic* graphic = nullptr;
    if (auto* gridCell = qobject_cast<WGridCell*>(cell))
        graphic = gridCell->cellGraphic();
    if (!graphic && cell)
        graphic = cell->findChild<WGraphic*>(QString(), Qt::FindDirectChildrenOnly);
    if (!graphic)
        return false;
    QString xml;
    WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(graphic)});
    // The picture's shape as the cell shows it on screen; a picture the
    // cell has not laid out yet has its own.
    QSize shown;
    if (const auto* holder = qobject_cast<const WDrawable*>(graphic->parent()))
        shown = holder->widgetMatrix().mapRect(QRectF(graphic->geometry())).toRect().size();
    else
        shown = graphic->geometry().size();
    if (shown.isEmpty())
        shown = graphic->originalGraphicSize();
    const QSize size = shown.isEmpty() ? QSize() : paragraph->getGraphicDropSize(shown);
    if (xml.isEmpty() || size.isEmpty())
        return false;
    // The paragraph emits the drop's undoable insertion itself.
    return paragraph->addGraphicInline(xml, size, nsParagraph::AlignGraphics(alignment));
}

const QList<int>& WDocumentCellActionTarget::floatingGraphicSizes()
{
    static const QList<int> sizes{80, 190, 310, 420, 540, 650, 770, 880, 1000};
    return sizes;
}

bool WDocumentCellActionTarget::stepFloatingGraphics(bool larger)
{
    WSubdocument* region = cursorSubdocument();
    WParagraph* paragraph = region ? WCursorKeeper::current()->cursorParagraph() : nullptr;
    if (!paragraph)
        return false;
    // The box of the paragraph limits a graphic's width; the ladder's
    // smallest step is the smallest a graphic gets.
    const int widest = qMax(region->width(), paragraph->geometry().width());
    QList<QPair<WGraphic*, QRect>> changes;
    for (const QPointer<WGraphic>& pointer : paragraph->listWrapables()) {
        WGraphic* graphic = pointer.data();
        if (!graphic)
            continue;
        const QRect now = graphic->geometry();
        const int side = qMax(now.width(), now.height());
        if (side <= 0)
            continue;
        int next = -1;
        if (larger) {
            for (int step : floatingGraphicSizes())
                if (step > side) {
                    next = step;
                    break;
                }
        } else {
            for (auto it = floatingGraphicSizes().crbegin(); it != floatingGraphicSizes().crend(); ++it)
                if (*it < side) {
                    next = *it;
                    break;
                }
        }
        if (next < 0)
            continue;
        const QSize size = QSizeF(now.size()).scaled(QSizeF(next, next), Qt::KeepAspectRatio).toSize();
        if (larger && widest > 0 && size.width() > widest)
            continue;
        changes.append({graphic, QRect(now.topLeft(), size)});
    }
    if (changes.isEmpty())
        return false;
    // One press is one step, never merged into the press before.
    WDrawableServices::current().macroBegin(larger ? QObject::tr("Increase graphic size")
                                                   : QObject::tr("Decrease graphic size"));
    for (const auto& change : changes)
        emit region->doAction(new nsCmdContainer::WCmdChangeWrapableGeometry(change.first, change.second));
    WDrawableServices::current().macroEnd();
    return true;
}

bool WDocumentCellActionTarget::setFloatingGraphicSize(int tenths)
{
    // The size pictures dropped or sent into the text of the cursor's
    // region get from now on.
    WSubdocument* region = cursorSubdocument();
    const int size = int(tenths * 0.1);
    if (!region || !WCursorKeeper::current()->cursorParagraph() || tenths <= 0 || size <= 0)
        return false;
    region->setDropInGrSize(size);
    return true;
}

bool WDocumentCellActionTarget::speaking()
{
    WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>();
    return speech && speech->isSpeaking();
}

bool WDocumentCellActionTarget::speechOn() const
{
    return WTextSpeechSwitches::isSpeechOn() && WServiceRegistry::get<WSpeechManager>();
}

bool WDocumentCellActionTarget::speakAfterWord() const
{
    const WTextSpeechSwitches* switches = WTextSpeechSwitches::current();
    return speechOn() && switches && switches->afterWord && switches->afterWord();
}

bool WDocumentCellActionTarget::speakAfterSentence() const
{
    const WTextSpeechSwitches* switches = WTextSpeechSwitches::current();
    return speechOn() && switches && switches->afterSentence && switches->afterSentence();
}

bool WDocumentCellActionTarget::speakAddition()
{
    // What the cell added: from where its first piece went in to the cursor.
    const WCursorPosition start = m_additionStart;
    m_additionStart = WCursorPosition();
    m_additionNoted = false;
    WSubdocument* region = cursorSubdocument();
    if (!region || !speechOn() || !start.isValid() || start.subdocument() != region)
        return false;
    const WDocumentRange added(start, WCursorKeeper::current()->cursorPosition());
    if (!added.isValid() || added.start() == added.end())
        return false;
    region->speakRange(added, false);
    return speaking();
}

bool WDocumentCellActionTarget::speakSentenceAtCursor()
{
    WSubdocument* region = cursorSubdocument();
    if (!region || !speechOn())
        return false;
    region->speakSentence(WCursorKeeper::current()->cursorPosition(), true, false, true);
    return speaking();
}

bool WDocumentCellActionTarget::speakParagraphAtCursor()
{
    WSubdocument* region = cursorSubdocument();
    if (!region || !speechOn())
        return false;
    return !region->speakPara().isEmpty() && speaking();
}

bool WDocumentCellActionTarget::repeatSpeech()
{
    // Nothing is said again over speech under way.
    WSubdocument* region = cursorSubdocument();
    if (!region || !speechOn() || speaking())
        return false;
    region->repeatSpeech();
    return speaking();
}

void WDocumentCellActionTarget::speakingEnded()
{
    if (WSubdocument* region = cursorSubdocument())
        region->startEndSpeaking(false);
}

bool WDocumentCellActionTarget::hasCursor() const
{
    return cursorSubdocument() != nullptr;
}

bool WDocumentCellActionTarget::cursorInEmptyParagraph() const
{
    if (!cursorSubdocument())
        return false;
    const WParagraph* paragraph = WCursorKeeper::current()->cursorParagraph();
    return paragraph && paragraph->getAllText().trimmed().isEmpty();
}

QString WDocumentCellActionTarget::cellText(const QObject* cell) const
{
    // The cell's text region, its paragraphs as lines.
    const WSubdocument* region = cell ? cell->findChild<WSubdocument*>() : nullptr;
    if (!region)
        return QString();
    QStringList lines;
    for (const WParagraph* paragraph : region->listParagraphs())
        lines << paragraph->getAllText();
    return lines.join(QLatin1Char('\n'));
}

// Text and keys go in exactly as the keyboard's do, so a highlight is
// replaced or deleted the same way and each press is the same undo step.
bool WDocumentCellActionTarget::insertText(const QString& text)
{
    WSubdocument* region = cursorSubdocument();
    if (!region || text.isEmpty() || !region->acceptsTextInput())
        return false;
    const QString typed = m_capsLock ? text.toUpper() : text;
    region->processKey(typed, typed.at(0).unicode());
    return true;
}

bool WDocumentCellActionTarget::insertReturn()
{
    WSubdocument* region = cursorSubdocument();
    if (!region || !region->acceptsTextInput())
        return false;
    region->processKey(QString(), WSubdocument::KeyReturn);
    return true;
}

namespace {

// Where each picword of the paragraph starts, in the characters positions
// count; one more entry for the paragraph's end.
QList<int> picwordStarts(const WParagraph* paragraph)
{
    QList<int> starts{0};
    for (const QPointer<WPicword>& picword : paragraph->listPicwords())
        starts.append(starts.last() + WCursorPosition::picwordLength(picword));
    return starts;
}

QString picwordText(const QPointer<WPicword>& picword) { return picword ? picword->getAllText() : QString(); }

// A paragraph with nothing written in it: the cursor's picword is its
// first and empty, and at most an empty closing picword follows.
bool inEmptyParagraph(const WParagraph* paragraph, int picwordIndex)
{
    const QList<QPointer<WPicword>>& picwords = paragraph->listPicwords();
    if (picwordIndex > 0 || picwords.size() > 2)
        return false;
    for (const QPointer<WPicword>& picword : picwords)
        if (!picwordText(picword).isEmpty())
            return false;
    return true;
}

} // namespace

bool WDocumentCellActionTarget::endSentence(const QString& terminator)
{
    WSubdocument* region = cursorSubdocument();
    if (!region || !region->acceptsTextInput())
        return false;
    const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
    const WParagraph* paragraph = cursor.paragraph();
    int word = cursor.picwordIndex();
    if (!paragraph || word < 0)
        return false;
    if (inEmptyParagraph(paragraph, word)) {
        // Nothing to end: the next letter typed is a capital.
        region->setInputCaseModifier(WSubdocument::UpperCaseModifier);
        return true;
    }
    const QList<QPointer<WPicword>> picwords = paragraph->listPicwords();
    // Back over the blanks before the cursor to the word to end.
    int blanks = 0;
    while (word >= 0 && picwordText(picwords.value(word)).trimmed().isEmpty()) {
        --word;
        ++blanks;
    }
    if (word < 0)
        return false;
    const QString text = picwordText(picwords.at(word));
    const bool spaceAfter = text.endsWith(QLatin1Char(' '));
    // The mark the user typed after the word gives way to the terminator.
    QString ended = spaceAfter ? text.chopped(1) : text;
    bool marksRemoved = false;
    while (!ended.isEmpty() && ended.back().isPunct()) {
        ended.chop(1);
        marksRemoved = true;
    }
    ended += terminator;
    const QList<int> starts = picwordStarts(paragraph);
    const int paragraphIndex = cursor.paraIndex();
    const int start = starts.at(word);
    const bool macro = !spaceAfter || marksRemoved;
    if (macro)
        beginMacro(QString());
    emit region->doAction(new nsCmdSubdocument::WCmdReplaceTextViaContentElement(
        WCursorPosition(region, paragraphIndex, start + (text.isEmpty() ? 0 : 1)), ended));
    // Characters the word gained (or lost) move everything after it.
    const int shift = ended.size() + (spaceAfter ? 1 : 0) - int(text.size());
    if (spaceAfter) {
        // The space after the word stays; the cursor goes back to the blank
        // it stood in, or to the word after the one ended.
        const int target = word + 1 + qMax(0, blanks - 1);
        if (target < starts.size() - 1)
            region->placeCursor(paragraphIndex, starts.at(target) + shift);
    } else {
        region->placeCursor(paragraphIndex, start + int(ended.size()));
        region->processKey(QStringLiteral(" "), ' ');
    }
    if (macro)
        endMacro();
    region->setInputCaseModifier(WSubdocument::UpperCaseModifier);
    return true;
}

bool WDocumentCellActionTarget::newParagraph(const QString& terminator, bool nonBlank)
{
    WSubdocument* region = cursorSubdocument();
    if (!region || !region->acceptsTextInput())
        return false;
    const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
    const WParagraph* paragraph = cursor.paragraph();
    int word = cursor.picwordIndex();
    if (!paragraph || word < 0)
        return false;
    if (inEmptyParagraph(paragraph, word)) {
        if (nonBlank)
            return false;
        beginMacro(QString());
        region->processKey(QString(), WSubdocument::KeyReturn);
        region->setInputCaseModifier(WSubdocument::UpperCaseModifier);
        endMacro();
        return true;
    }
    const QList<QPointer<WPicword>> picwords = paragraph->listPicwords();
    // The closing empty word stands after the word to end.
    if (picwordText(picwords.value(word)).isEmpty())
        --word;
    if (word < 0)
        return false;
    QString text = picwordText(picwords.at(word));
    const int paragraphIndex = cursor.paraIndex();
    const int start = picwordStarts(paragraph).at(word);
    // One mark typed after the word gives way to the terminator, and the
    // space after it goes: the paragraph ends with the word.
    static const QString marks = QStringLiteral(".!,:;?");
    const bool spaceAfter = text.endsWith(QLatin1Char(' '));
    const QChar last = text.size() >= 2 ? text.at(text.size() - (spaceAfter ? 2 : 1)) : QChar();
    text.chop((spaceAfter ? 1 : 0) + (marks.contains(last) ? 1 : 0));
    text += terminator;
    beginMacro(QString());
    emit region->doAction(new nsCmdSubdocument::WCmdReplaceTextViaContentElement(
        WCursorPosition(region, paragraphIndex, start + 1), text));
    // The paragraph breaks right after the ended word.
    region->placeCursor(paragraphIndex, start + int(text.size()));
    region->processKey(QString(), WSubdocument::KeyReturn);
    region->setInputCaseModifier(WSubdocument::UpperCaseModifier);
    endMacro();
    return true;
}

bool WDocumentCellActionTarget::saveDocumentAs()
{
    // The user event manager asks for the name (and reports a failure).
    WUserEventManager* events = WUserEventManager::mgr();
    return events && WEnvironment::current() && events->saveDocumentAs();
}

bool WDocumentCellActionTarget::deleteAtCursor(int key)
{
    WSubdocument* region = cursorSubdocument();
    if (!region || !region->acceptsTextInput())
        return false;
    region->processKey(QString(), key);
    return true;
}

bool WDocumentCellActionTarget::deleteLastWord()
{
    WSubdocument* region = cursorSubdocument();
    WTextCommandFactory* commands = WTextCommandFactory::current();
    if (!region || !commands || !region->acceptsTextInput())
        return false;
    const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
    const int paragraph = cursor.paraIndex();
    const QList<WParagraph*> paragraphs = region->listParagraphs();
    if (paragraph < 0 || paragraph >= paragraphs.size())
        return false;
    const QString text = paragraphs.at(paragraph)->getAllText();
    const int at = qBound(0, cursor.cursorParaIndex(), int(text.size()));
    if (at == 0) {
        // At the start of a paragraph the break before it goes, as
        // Backspace would take it; the first paragraph has none.
        if (paragraph == 0)
            return false;
        emit region->doAction(commands->deleteReturn(1));
        return true;
    }
    // The word left of the cursor: the one the cursor stands in, or the
    // one before the blanks the cursor follows.
    int start = at;
    while (start > 0 && text.at(start - 1).isSpace())
        --start;
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    // The whole word with the blanks that close it.
    int end = start;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    while (end < text.size() && text.at(end).isSpace())
        ++end;
    if (end <= start)
        return false;
    const WDocumentRange word(WCursorPosition(region, paragraph, start), WCursorPosition(region, paragraph, end));
    if (!word.isValid())
        return false;
    region->setHighlightedRange(word);
    emit region->doAction(commands->deleteHighlight(word));
    return true;
}

bool WDocumentCellActionTarget::undo()
{
    if (m_ownStackSet) {
        if (!m_undoStack || !m_undoStack->canUndo())
            return false;
        m_undoStack->undo();
        return true;
    }
    WUndoManager* manager = WUndoManager::mgr();
    if (!manager || !manager->canUndo())
        return false;
    manager->undo();
    return true;
}

bool WDocumentCellActionTarget::redo()
{
    if (m_ownStackSet) {
        if (!m_undoStack || !m_undoStack->canRedo())
            return false;
        m_undoStack->redo();
        return true;
    }
    WUndoManager* manager = WUndoManager::mgr();
    if (!manager || !manager->canRedo())
        return false;
    manager->redo();
    return true;
}
