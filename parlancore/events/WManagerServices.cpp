/*
 * Answers what the drawable tree asks by looking up the manager concerned at the moment of the
 * call and passing the request on. Where a lookup is tested and finds no manager, the answer comes
 * from the base class or is a fixed neutral value, or the request is dropped. Two answers are
 * worked out here instead: which command deletes a drawable, and which characters of a text run
 * the document's selection covers. The services keep no state of their own; the constructor
 * installs the delete command maker and the destructor takes it out again.
 */
#include "WManagerServices.h"
#include "PellixGuiApp.h"
#include "WSettingsAndDefaults.h"
#include "WCmdDeleteFromStack.h"
#include "WDeleteCommandFactory.h"
#include "WDrawableStack.h"
#include "WDrawableWidget.h"
#include "WGridCell.h"
#include "WTrayCell.h"

#include "WClipboardManager.h"
#include "WCursorKeeper.h"
#include "WCursorManager.h"
#include "WDecorations.h"
#include "WInputManager.h"
#include "WInterfaceManager.h"
#include "WAbstractStackable.h"
#include "WQuantumContainer.h"
#include "WQuantumManager.h"
#include "WSelectionManager.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include "WCursorPosition.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WSubdocument.h"
#include "WText.h"

#include <QPainter>

#include <QUndoCommand>

WManagerServices::WManagerServices(QObject* parent) : QObject(parent)
{
    // The maker is a static function, so the factory holds nothing that points at this object.
    WDeleteCommandFactory::install(&WManagerServices::deleteCommand);
}

WManagerServices::~WManagerServices()
{
    // An empty maker takes the place of deleteCommand, so the registration lasts no longer than
    // these services.
    WDeleteCommandFactory::install({});
}

void WManagerServices::action(QUndoCommand* command)
{
    // The command goes exactly one way, to the undo manager or to the base class, so it is handed
    // over once.
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->action(command);
    else
        WDrawableServices::action(command);
}

void WManagerServices::actionFrom(QUndoCommand* command, QObject* from)
{
    // The base class is given the command alone, so without an undo manager the sender is lost.
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->actionFrom(command, from);
    else
        WDrawableServices::action(command);
}

void WManagerServices::macroBegin(const QString& text)
{
    // Without an undo manager there is no grouping: the commands issued between macroBegin and
    // macroEnd each go to the base class singly.
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->macroBegin(text);
}

void WManagerServices::macroEnd()
{
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->macroEnd();
}

bool WManagerServices::processInput(QKeyEvent* event)
{
    return WInputManager::mgr()->processInput(event);
}

bool WManagerServices::ctrlPressed() const
{
    return WInputManager::mgr()->ctrlPressed();
}

bool WManagerServices::altPressed() const
{
    return WInputManager::mgr()->altPressed();
}

bool WManagerServices::shiftPressed() const
{
    return WInputManager::mgr()->shiftPressed();
}

bool WManagerServices::altGrPressed() const
{
    return WInputManager::mgr()->altGrPressed();
}

bool WManagerServices::showSpellErrors() const
{
    const WUserEventManager* events = WUserEventManager::mgr();
    // Without a user event manager spelling errors count as shown; the setting can only switch
    // them off.
    return !events || events->settings().showSpellErrors();
}

int WManagerServices::defaultTabColumns() const
{
    const WUserEventManager* events = WUserEventManager::mgr();
    // A setting below 1 is raised to 1, so 0 gives 1 while 4 stays 4. The lower bound is applied
    // to the user's setting only, not to the base class's default.
    return events ? qMax(1, events->settings().tabColumns()) : WDrawableServices::defaultTabColumns();
}

int WManagerServices::defaultDropInGraphicSize() const
{
    const WUserEventManager* events = WUserEventManager::mgr();
    return events ? events->settings().dropInGrSize() : WDrawableServices::defaultDropInGraphicSize();
}

int WManagerServices::defaultZoomLevel() const
{
    const WUserEventManager* events = WUserEventManager::mgr();
    return events ? events->settings().zoomLevelDefault() : WDrawableServices::defaultZoomLevel();
}

bool WManagerServices::hasWorkspace() const
{
    // The order matters: app() may be asked only once exists() has said that there is an
    // application object.
    return PellixGuiApp::exists() && PellixGuiApp::app().hasWorkspace();
}

bool WManagerServices::designMode() const
{
    return PellixGuiApp::exists() && PellixGuiApp::app().designMode();
}

int WManagerServices::interactMode() const
{
    const WUserEventManager* events = WUserEventManager::mgr();
    // Without a user event manager the mode is always 1; with one it is the manager's enumeration
    // value as a plain number.
    return events ? int(events->interactMode()) : 1;
}

WDrawable* WManagerServices::firstTextInputParent()
{
    WCursorManager* cursor = WCursorManager::mgr();
    return cursor ? cursor->firstTextInputParent() : nullptr;
}

bool WManagerServices::textCursorGeometry(QRect& rect, WDrawable*& drawable)
{
    // Cleared first, so that a caller finds null and not a stale pointer when there is no cursor
    // manager or keeper. The rectangle is left untouched in those cases, so it counts only after a
    // true return.
    drawable = nullptr;
    WCursorManager* cursor = WCursorManager::mgr();
    return cursor && cursor->keeper() && cursor->keeper()->cursorGeometry(rect, drawable);
}

QObject* WManagerServices::cursorMovedNotifier() const
{
    // This is null without a cursor manager, so a caller has to test it before connecting.
    return WCursorManager::mgr();
}

QObject* WManagerServices::handleClick(WDrawableWidget& widget, const QPoint& widgetPos, Qt::MouseButton button,
                                      int modifiers)
{
    WSelectionManager* selection = WSelectionManager::mgr();
    return selection ? selection->handleClick(&widget, widgetPos, button, modifiers) : nullptr;
}

QObject* WManagerServices::handleDoubleClick(WDrawableWidget& widget, const QPoint& widgetPos,
                                            Qt::MouseButton button, int modifiers)
{
    // A cell asks for a new grid or tray linked from it (Ctrl and a double
    // click while designing); the user event manager makes it. The cells
    // live below the managers, so they are tied to it here, before the
    // click reaches them.
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        // Every double click comes through here, so the same cell may be met again and again; the
        // unique connection keeps one request from making several grids or trays. The tray cell is
        // tested first, so a drawable that passed both casts would get the tray connection only. A
        // pointer that has become null fails both casts and is skipped.
        for (const QPointer<WDrawable>& d : widget.childrenFromPoint(widgetPos)) {
            if (auto* tray = qobject_cast<WTrayCell*>(d.data()))
                connect(tray, &WTrayCell::createNewFrame, events, &WUserEventManager::newFrameInContainer,
                        Qt::UniqueConnection);
            else if (auto* cell = qobject_cast<WGridCell*>(d.data()))
                connect(cell, &WGridCell::createNewGrid, events, &WUserEventManager::newGridInContainer,
                        Qt::UniqueConnection);
        }
    }
    WSelectionManager* selection = WSelectionManager::mgr();
    return selection ? selection->handleDoubleClick(&widget, widgetPos, button, modifiers) : nullptr;
}

QObject* WManagerServices::handleMouseOver(WDrawableWidget& widget, const QPoint& widgetPos)
{
    WSelectionManager* selection = WSelectionManager::mgr();
    return selection ? selection->handleMouseOver(&widget, widgetPos) : nullptr;
}

QObject* WManagerServices::decorations(WDrawable* drawable)
{
    WSelectionManager* selection = WSelectionManager::mgr();
    return selection ? selection->decorations(drawable) : nullptr;
}

void WManagerServices::setSelected(WDrawable* drawable, bool add, bool delayed)
{
    if (WSelectionManager* selection = WSelectionManager::mgr())
        selection->setSelected(drawable, add, delayed);
}

void WManagerServices::deselect(WDrawable* drawable)
{
    if (WSelectionManager* selection = WSelectionManager::mgr())
        selection->deselect(drawable);
}

void WManagerServices::redecorate(WDrawable* drawable)
{
    if (WSelectionManager* selection = WSelectionManager::mgr())
        selection->redecorate(drawable);
}

void WManagerServices::cellSelectionChanged()
{
    // The signal is sent out in the selection manager's name, so listeners connect to that manager
    // and not to these services.
    if (WSelectionManager* selection = WSelectionManager::mgr())
        emit selection->cellSelectionChanged();
}

void WManagerServices::nudgeSelection(int key)
{
    if (WSelectionManager* selection = WSelectionManager::mgr())
        selection->nudgeSelection(key);
}

void WManagerServices::setRotateMode(bool on)
{
    if (WSelectionManager* selection = WSelectionManager::mgr())
        selection->setRotateMode(on);
}

void WManagerServices::deleteSelectedDrawables()
{
    if (WClipboardManager* clipboard = WClipboardManager::mgr())
        clipboard->deleteDrawables();
}

// Gives null when there is nothing it can delete, so callers must test the result. With a parent,
// the new command becomes a child of it and is owned by it; without one, it belongs to the caller.
QUndoCommand* WManagerServices::deleteCommand(const WDrawable* drawable, QUndoCommand* parent)
{
    // A drawable outside any container could not be put back on undo.
    if (!drawable || !drawable->parentDrawable())
        return nullptr;
    // The maker's signature has a const drawable while both commands take a mutable one.
    auto* target = const_cast<WDrawable*>(drawable);
    // A stack that shows nothing has no grid or tray to take out, so it falls through to the plain
    // deletion below, like any other drawable.
    if (auto* stack = qobject_cast<WDrawableStack*>(target); stack && stack->currentDrawable())
        return new nsCmdContainer::WCmdDeleteFromStack(stack, parent);
    return new nsCmdContainer::WCmdDelete(target, parent);
}

void WManagerServices::endPaste()
{
    if (WClipboardManager* clipboard = WClipboardManager::mgr())
        clipboard->abortPaste();
}

void WManagerServices::editCellActions(WDrawable* stackable)
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    // A null pointer or a drawable that is not stackable fails the cast, and the request is then
    // ignored.
    if (auto* shown = qobject_cast<WAbstractStackable*>(stackable); shown && interface)
        interface->showCommandBoxEditorDialog(*shown);
}

void WManagerServices::restoreActiveQuantums()
{
    if (WQuantumManager* quanta = WQuantumManager::mgr())
        quanta->restoreActiveQuantums();
}

void WManagerServices::quantumActivate(WDrawable* container)
{
    // A drawable that is no quantum container arrives as null, for which the manager only purges
    // its list.
    if (WQuantumManager* quanta = WQuantumManager::mgr())
        quanta->quantumActivate(qobject_cast<WQuantumContainer*>(container));
}

void WManagerServices::drawCursorBuffer(QPainter& painter, WDrawableWidget* widget)
{
    if (WCursorManager* cursors = WCursorManager::mgr())
        cursors->drawCaret(painter, widget);
}

// Finds the part of a text run that the document's selection covers, as offsets within the run
// with the end excluded. The two results are written only on the way to a true return; after false
// they hold whatever the caller put there.
bool WManagerServices::highlightedSpan(const WDrawable* drawable, int& from, int& to) const
{
    const auto* run = qobject_cast<const WText*>(drawable);
    if (!run || run->length() == 0)
        return false;
    // The selection is known to the synchroniser of the text region, so the nearest region above
    // the run is looked up through its parents. A run outside any region has no highlight.
    const WSubdocument* region = nullptr;
    for (QObject* o = run->parent(); o && !region; o = o->parent())
        region = qobject_cast<const WSubdocument*>(o);
    WDocumentSynchroniser* synchroniser = region ? region->synchroniser() : nullptr;
    if (!synchroniser)
        return false;
    const WDocumentRange range = synchroniser->documentRange();
    if (!range.isValid() || range.isEmpty())
        return false;
    // The comparisons below take the start to lie before the end, so a range made backwards has to
    // be turned round first.
    const WDocumentRange r = range.normalised();
    // Where the run lies in the document: its paragraph and the characters
    // before it there, the measure the range's ends are given in.
    const WCursorPosition at(run, 0);
    if (!at.isValid())
        return false;
    const int paragraph = at.paraIndex();
    const int first = at.cursorParaIndex();
    const int last = first + run->length();
    const int startParagraph = r.start().paraIndex();
    const int endParagraph = r.end().paraIndex();
    // Paragraphs before the first or after the last selected one have nothing highlighted,
    // whatever their character positions.
    if (paragraph < startParagraph || paragraph > endParagraph)
        return false;
    // The range's character positions apply only in its first and last paragraph; in between, the
    // whole run is covered. Take a run of 10 characters that begins at 20 in paragraph 3, with a
    // range from character 25 there into paragraph 4: start is 25 and end is 30.
    const int start = paragraph > startParagraph ? first : qMax(first, r.start().cursorParaIndex());
    const int end = paragraph < endParagraph ? last : qMin(last, r.end().cursorParaIndex());
    // In the same paragraph the range may still miss the run. For a run from 20 to 30 and a range
    // from 5 to 12, start is 20 and end is 12.
    if (end <= start)
        return false;
    // Back from paragraph positions to offsets in the run: 25 and 30 in a run beginning at 20
    // become 5 and 10.
    from = start - first;
    to = end - first;
    return true;
}

#include "moc_WManagerServices.cpp"
