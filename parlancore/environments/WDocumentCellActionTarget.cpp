#include "WDocumentCellActionTarget.h"

#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDrawableServices.h"
#include "WEnvironment.h"
#include "WParagraph.h"
#include "WSubdocument.h"
#include "WTextCommandFactory.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QStringList>
#include <QUndoStack>

WDocumentCellActionTarget::WDocumentCellActionTarget() = default;

WDocumentCellActionTarget::~WDocumentCellActionTarget() = default;

void WDocumentCellActionTarget::setUndoStack(QUndoStack* stack)
{
    m_undoStack = stack;
    m_ownStackSet = stack != nullptr;
}

WSubdocument* WDocumentCellActionTarget::cursorSubdocument()
{
    WCursorKeeper* keeper = WCursorKeeper::current();
    if (!keeper || !keeper->isValid())
        return nullptr;
    return keeper->cursorSubdocument();
}

bool WDocumentCellActionTarget::perform(Operation operation, const QVariantList& arguments)
{
    switch (operation) {
    case InsertText:
        return !arguments.isEmpty() && insertText(arguments.constFirst().toString());
    case InsertReturn:
        return insertReturn();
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
    case SelectWord:
    case SelectSentence:
    case SelectParagraph:
    case SelectAll:
    case SelectNone:
    case AlignParagraph:
    case IncreaseParaIndent:
    case DecreaseParaIndent:
    case CapitaliseNextLetter:
        return throughUserEvents(operation, arguments);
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

void WDocumentCellActionTarget::beginMacro(const QString& text)
{
    WDrawableServices::current().macroBegin(text);
}

void WDocumentCellActionTarget::endMacro()
{
    WDrawableServices::current().macroEnd();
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
    region->processKey(text, text.at(0).unicode());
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
