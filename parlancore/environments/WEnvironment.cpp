/*
 * Runs one working environment: a document in the centre of a border layout, stages around it, and
 * the undo history, stack store and wordlist store that go with them. The widgets sit in an array
 * indexed by layout position, with the document in slot 0; pellixAdded announces a new one and
 * storeWidget files it. Mouse tracking and release add, resize and remove stages by way of one
 * shared marker, and the outcome leaves as undo commands. Retexting opens an undo macro in
 * beginRetext that stays open across events until finishRetext closes it.
 */
#include "WEnvironment.h"

#include "PellixGuiApp.h"
#include "WAbstractSubdocument.h"
#include "WCmdAddStage.h"
#include "WCmdF11.h"
#include "WCmdSplitElementForF11.h"
#include "WCmdSymboliseParagraphs.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlSymbol.h"
#include "WClipboardManager.h"
#include "WCursorKeeper.h"
#include "WCursorManager.h"
#include "WDocumentRange.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WGraphic.h"
#include "WSymbol.h"
#include "WCmdDeleteStage.h"
#include "WCmdResizeStage.h"
#include "WCmlAltList.h"
#include "WCml.h"
#include "WCmlCAlt.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDocumentCmlStore.h"
#include "WDocumentSynchroniser.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WEnvironmentLocator.h"
#include "WEnvironmentWindow.h"
#include "WEnvironmentXmlSerializer.h"
#include "WLocalWordlistStore.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WStackStore.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WStageMarker.h"
#include "WSubdocument.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPolygon>
#include <QUndoStack>

namespace {
// The environment that last ran setCurrent. The guarded pointer reads as null once that
// environment is destroyed, so current() cannot return a dangling one.
QPointer<WEnvironment>& lastCurrentEnvironment()
{
    static QPointer<WEnvironment> environment;
    return environment;
}

// One marker is shared by all environments. Code that means its own marker has to compare
// parentWidget() with this first.
QPointer<WStageMarker>& theStageMarker()
{
    static QPointer<WStageMarker> marker;
    return marker;
}

// The part of the environment a stage at that position may take at most,
// together with the stage opposite.
constexpr double maximumStagesShare = 0.8;
} // namespace

WEnvironment::WEnvironment(bool documentOnly, WEnvironmentWindow* parent)
    : QWidget(parent)
    , m_horizontalDefault(WStage::defaultStageSize(Qt::Horizontal))
    , m_verticalDefault(WStage::defaultStageSize(Qt::Vertical))
    , m_documentOnly(documentOnly)
{
    WEnvironmentLocator::environmentCreated();
    // Closing the widget deletes it, so a pointer kept elsewhere has to be a guarded one, as in
    // lastCurrentEnvironment.
    setAttribute(Qt::WA_DeleteOnClose);
    // Has to be connected before the document widget is announced further down: storeWidget puts
    // that widget into slot 0, where documentWidget() looks for it.
    connect(this, &WEnvironment::pellixAdded, this, &WEnvironment::storeWidget);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setMouseTracking(true);
    // A new environment shows the side panels as the user has them now.
    if (const WInterfaceManager* interface = WInterfaceManager::mgr()) {
        m_showGraphicBrowser = WInterfaceManager::panelDisplayed(interface->graphicBrowser());
        m_showSymbolChooser = WInterfaceManager::panelDisplayed(interface->symbolChooser());
    }

    m_layout = new WBorderLayout(this, 0, 0);
    // The window gives the environment its size; the strips never ask
    // for more.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(m_layout);
    connect(this, &WEnvironment::sizeChanged, m_layout, &WBorderLayout::relayout);
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        connect(this, &WEnvironment::retextBegin, events, &WUserEventManager::retextBegin);
        connect(this, &WEnvironment::retextEnd, events, &WUserEventManager::retextEnd);
        connect(this, &WEnvironment::retextAborted, events, &WUserEventManager::retextAborted);
    }

    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        connect(windows, &WMainWindowManager::editModeChanged, this,
                [this](WMainWindowManager::EditMode mode) { editModeChanged(int(mode)); });

    auto* document = new WDesktopWidget(this);
    // Typing or moving on into the text of a page not shown turns to it.
    if (WCursorManager* cursor = WCursorManager::mgr())
        connect(cursor, &WCursorManager::cursorChangedSubdocument, document, &WDesktopWidget::pageDocumentChanged);
    m_layout->addWidget(document, WBorderLayout::Center);
    emit pellixAdded(0, document);
    emit documentReplaced();

    // QUndoStack accepts a limit just while it is empty, so the limit is set right after creation.
    // A limit of 0 means unlimited, and a negative setting is raised to 0 and so is unlimited too.
    m_undoStack = new QUndoStack(this);
    if (WUserEventManager* events = WUserEventManager::mgr())
        m_undoStack->setUndoLimit(qMax(0, events->settings().undoLevel()));
    connect(m_undoStack, &QUndoStack::cleanChanged, this, &WEnvironment::cleanStateChanged);
    // Called for its side effect: the store is created now, with the user's default wordlist.
    wordlistStore();
    if (PellixGuiApp::exists()) {
        connect(&PellixGuiApp::app(), qOverload<>(&PellixGuiApp::applicationModeChanged), this,
                &WEnvironment::applyPanelPreferences);
        connect(&PellixGuiApp::app(), qOverload<>(&PellixGuiApp::applicationModeChanged), this,
                &WEnvironment::setInitialEnvironmentState);
    }
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        connect(windows, &WMainWindowManager::environmentActivated, this, &WEnvironment::applyPanelPreferences);
    // Queued, so the wordlist is handled from the event loop, after the code that emitted
    // dataNeeded has returned.
    connect(this, &WEnvironment::dataNeeded, this, &WEnvironment::loadWordlist, Qt::QueuedConnection);
    // A command must be run once and owned by one taker. With an undo manager the drawable
    // services take it; without one, push() on this environment's stack runs it and keeps it. With
    // neither, it is redone and deleted here, so it takes effect but cannot be undone.
    connect(this, &WEnvironment::doAction, this, [this](QUndoCommand* c) {
        if (!c)
            return;
        if (WUndoManager::mgr())
            WDrawableServices::current().action(c);
        else if (m_undoStack)
            m_undoStack->push(c);
        else {
            c->redo();
            delete c;
        }
    });
    // The wordlist choice is applied when the environment gets its window
    // (WEnvironmentWindow): loaders' and background saves' copies leave the
    // user's settings alone.
}

WEnvironment::~WEnvironment()
{
    // The history goes with the children, after this object and its window
    // are gone: a history that was not clean would announce its change to
    // them.
    if (m_undoStack)
        disconnect(m_undoStack, nullptr, this, nullptr);
    // A retext in progress holds an undo macro open. It is ended here while the undo stack and the
    // document still exist.
    if (m_retexting)
        endRetext();
    // The undo stack is a child and is deleted after this body, so the manager must let go of it
    // now if it is the current one.
    if (WUndoManager* undo = WUndoManager::mgr()) {
        if (m_undoStack && undo->currentUndoStack() == m_undoStack)
            undo->setCurrentUndoStack(nullptr);
    }
    if (theStageMarker() && theStageMarker()->parentWidget() == this)
        delete theStageMarker().data();
    // The stages go first: their stacks leave the stack store while it is
    // still there.
    for (const QPointer<QWidget>& w : std::as_const(m_widgets)) {
        if (qobject_cast<WStage*>(w.data()))
            delete w.data();
    }
    WEnvironmentLocator::environmentDestroyed();
}

// Asks the active subwindow of the MDI area first, which may be an environment window or a plain
// subwindow around an environment. Otherwise the environment that last ran setCurrent is returned,
// or null if that one is gone.
WEnvironment* WEnvironment::current()
{
    if (WMainWindowManager* windows = WMainWindowManager::mgr()) {
        if (QMdiArea* area = windows->mdiArea()) {
            if (QMdiSubWindow* sub = area->currentSubWindow()) {
                if (auto* window = qobject_cast<WEnvironmentWindow*>(sub))
                    return window->environment();
                if (auto* e = qobject_cast<WEnvironment*>(sub->widget()))
                    return e;
            }
        }
    }
    return lastCurrentEnvironment();
}

// Out of line: the header only declares these classes.
QUndoStack* WEnvironment::undoStack() const { return m_undoStack; }

bool WEnvironment::hasStackStore() const { return m_stackStore; }

// The search starts at the parent, so an environment passed in is not its own owner. Null gives
// null.
WEnvironment* WEnvironment::owner(const QObject* object)
{
    for (QObject* p = object ? object->parent() : nullptr; p; p = p->parent()) {
        if (auto* e = qobject_cast<WEnvironment*>(p))
            return e;
    }
    return nullptr;
}

bool WEnvironment::isWindowModified() const
{
    return parentWidget() && parentWidget()->isWindowModified();
}

WEnvironmentWindow* WEnvironment::parentWindow() const { return qobject_cast<WEnvironmentWindow*>(parentWidget()); }

// Created on first use, which is why hasStackStore is a separate question. loadStages deletes the
// store; the guarded pointer is then null, and the next call makes a new one with its connections.
WStackStore& WEnvironment::stackStore()
{
    if (!m_stackStore) {
        m_stackStore = new WStackStore(this);
        connect(m_stackStore, &WStackStore::newStackable, this, &WEnvironment::checkHomeStackable);
        connect(m_stackStore, &WStackStore::signalStackableDestroyed, this, &WEnvironment::checkHomeStackable);
        connect(m_stackStore, &WStackStore::signalStackDestroyed, this, &WEnvironment::checkHomeStackable);
    }
    return *m_stackStore;
}

// Keeps the home id pointing at a stackable that exists. An id that is still found stays as it is.
// Otherwise the first live stackable of the first live stack becomes home, and if that stack has
// none the old id remains.
void WEnvironment::checkHomeStackable()
{
    if (!m_stackStore)
        return;
    if (!m_homeStackable.isNull() && m_stackStore->findStackableById(WStackableId(m_homeStackable)))
        return;
    for (const QPointer<WDrawableStack>& stack : m_stackStore->listStacks()) {
        if (!stack)
            continue;
        for (const QPointer<WAbstractStackable>& stackable : stack->stackables()) {
            if (stackable) {
                m_homeStackable = stackable->stackableId().uuid();
                return;
            }
        }
        // Only the first stack is looked at.
        break;
    }
}

// Like stackStore, this recreates the store after loadWordlistData or copyWordlistStore has
// deleted it. Without a user event manager the default list id is a null UUID.
WLocalWordlistStore& WEnvironment::wordlistStore()
{
    if (!m_wordlistStore) {
        QUuid defaultList;
        if (WUserEventManager* events = WUserEventManager::mgr())
            defaultList = events->settings().defaultWordlist();
        m_wordlistStore = new WLocalWordlistStore(this, defaultList);
    }
    return *m_wordlistStore;
}

// ---------------------------------------------------------------- widgets

WDesktopWidget* WEnvironment::documentWidget() const
{
    return m_widgets.isEmpty() ? nullptr : qobject_cast<WDesktopWidget*>(m_widgets.first().data());
}

WStage* WEnvironment::stage(WBorderLayout::Position position) const
{
    const int i = int(position);
    if (i < 0 || i >= m_widgets.size())
        return nullptr;
    return qobject_cast<WStage*>(m_widgets.at(i).data());
}

// Starts at 1 because slot 0 is the document. A destroyed stage leaves a null pointer in its slot,
// so the array does not shrink and the other positions keep their index.
QList<WBorderLayout::Position> WEnvironment::stagePositions() const
{
    QList<WBorderLayout::Position> positions;
    for (int i = 1; i < m_widgets.size(); ++i) {
        if (m_widgets.at(i))
            positions.append(WBorderLayout::Position(i));
    }
    return positions;
}

WDrawableWidget* WEnvironment::widgetUnderMouse() const
{
    for (const QPointer<QWidget>& w : m_widgets) {
        auto* d = qobject_cast<WDrawableWidget*>(w.data());
        if (d && d->underMouse())
            return d;
    }
    return nullptr;
}

// The widgets are children of this one, so their geometry is in its coordinates and the global
// point is mapped before the test.
WDrawableWidget* WEnvironment::widgetAtPoint(const QPoint& globalPos) const
{
    const QPoint p = mapFromGlobal(globalPos);
    for (const QPointer<QWidget>& w : m_widgets) {
        auto* d = qobject_cast<WDrawableWidget*>(w.data());
        if (d && d->geometry().contains(p))
            return d;
    }
    return nullptr;
}

// Goes through the drawables at the point from last to first and returns the first that accepts
// the drop: for the list a, b, c it asks c, then b, then a. The position is in this widget's
// coordinates and is mapped to the widget that was hit. If the child there is not a drawable
// widget, the result is null.
WDrawable* WEnvironment::getContainerAt(const QPoint& pos, const QString& drawableType, const QString& text)
{
    auto* widget = qobject_cast<WDrawableWidget*>(childAt(pos));
    if (!widget)
        return nullptr;
    const QList<QPointer<WDrawable>> list = widget->childrenFromPoint(widget->mapFrom(this, pos));
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it && (*it)->willAcceptDrop(drawableType, text))
            return it->data();
    }
    return nullptr;
}

// Grows the array when the index lies beyond its end: storing at index 3 in an array of one
// resizes it to four and leaves slots 1 and 2 null. Negative indices are ignored.
void WEnvironment::storeWidget(int arrayIndex, QWidget* pWidget)
{
    if (arrayIndex < 0)
        return;
    if (m_widgets.size() < arrayIndex + 1)
        m_widgets.resize(arrayIndex + 1);
    m_widgets[arrayIndex] = pWidget;
    if (pWidget)
        pWidget->show();
    // While the main window manager is loading, no zoom signal goes out for the widgets being
    // filed.
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (!windows || !windows->isLoading())
        emit setZoom();
}

// Creates a stage and lets checkNewStageSize fit it, which may also shrink the stage opposite. The
// stage is announced after it has passed, so a refused one is deleted without having been filed in
// m_widgets. Returns null when refused, for a document-only environment and for a position that is
// not at an edge.
WStage* WEnvironment::addStageWidget(WBorderLayout::Position borderPosition)
{
    if (m_documentOnly || borderPosition < WBorderLayout::South || borderPosition > WBorderLayout::North)
        return nullptr;
    auto* stage = new WStage(this, borderPosition, Qt::WindowFlags(), WStage::defaultColor());
    m_layout->addWidget(stage, borderPosition);
    if (!checkNewStageSize(*stage)) {
        delete stage;
        return nullptr;
    }
    emit pellixAdded(int(borderPosition), stage);
    return stage;
}

// widgetDeleted goes out even when there was no stage at the position, so receivers cannot take it
// as proof that one existed.
void WEnvironment::removeStageWidget(WBorderLayout::Position borderPosition)
{
    if (WStage* s = stage(borderPosition))
        delete s;
    emit widgetDeleted(int(borderPosition));
}

// The selection is dropped first, while the stages and what they contain still exist. Unlike
// removeStageWidget, this emits no widgetDeleted. The array keeps its length and its stage slots
// turn null.
void WEnvironment::deleteStages()
{
    WDrawableServices::current().deselect(nullptr);
    for (int i = 1; i < m_widgets.size(); ++i) {
        if (auto* s = qobject_cast<WStage*>(m_widgets.at(i).data()))
            delete s;
    }
}

void WEnvironment::setStageHighlighting(bool highlighting)
{
    for (int i = 1; i < m_widgets.size(); ++i) {
        auto* s = qobject_cast<WStage*>(m_widgets.at(i).data());
        if (!s)
            continue;
        // With UniqueConnection, switching highlighting on twice does not make one mouse entry
        // call setHighlight twice. Switching it off also clears a highlight that is showing at
        // that moment.
        if (highlighting) {
            connect(s, &WDrawableWidget::mouseEntered, s, &WStage::setHighlight, Qt::UniqueConnection);
            connect(s, &WDrawableWidget::mouseExited, s, &WStage::clearHighlight, Qt::UniqueConnection);
        } else {
            disconnect(s, &WDrawableWidget::mouseEntered, s, &WStage::setHighlight);
            disconnect(s, &WDrawableWidget::mouseExited, s, &WStage::clearHighlight);
            s->clearHighlight();
        }
    }
}

// Replaces the stages with copies of the source's, or just removes them when documentOnly is set.
// The copies are filed in m_widgets directly and not through pellixAdded. The document widget
// itself stays; its desktop, title, author and file name are taken over from the source.
void WEnvironment::copyWidgets(const WEnvironment& source, bool documentOnly)
{
    deleteStages();
    // Makes every index of the source valid here before the copies are assigned by index.
    if (m_widgets.size() < source.m_widgets.size())
        m_widgets.resize(source.m_widgets.size());
    for (int i = 0; i < source.m_widgets.size(); ++i) {
        QWidget* w = source.m_widgets.at(i).data();
        if (auto* s = qobject_cast<WStage*>(w)) {
            if (documentOnly)
                continue;
            auto* copy = new WStage(*s, true, this);
            m_layout->addWidget(copy, s->position());
            m_widgets[i] = copy;
        } else if (auto* d = qobject_cast<WDesktopWidget*>(w)) {
            if (WDesktopWidget* mine = documentWidget()) {
                if (d->desktop()) {
                    WDrawable* desktop = d->desktop()->createOneOf(mine);
                    desktop->assignFrom(d->desktop());
                    if (auto* copied = qobject_cast<WDesktop*>(desktop))
                        mine->setDesktop(copied);
                }
                mine->setDocumentTitle(d->documentTitle());
                mine->setDocumentAuthor(d->documentAuthor());
                mine->setCurrentFilename(d->currentFilename());
            }
        }
    }
}

// If the source has no wordlist store, this environment keeps the one it has.
void WEnvironment::copyWordlistStore(const WEnvironment& source)
{
    if (!source.m_wordlistStore)
        return;
    delete m_wordlistStore.data();
    m_wordlistStore = new WLocalWordlistStore(*source.m_wordlistStore, this);
}

// ----------------------------------------------------------- subdocuments

void WEnvironment::storeSubdocument(WAbstractSubdocument* pSubdoc)
{
    if (!pSubdoc || !pSubdoc->parentWidget())
        return;
    // Filed under the parent widget of this moment, which getSubdocuments uses as the key. A
    // subdocument without a parent has been turned away above.
    m_subdocuments[pSubdoc->parentWidget()].append(pSubdoc);
    connect(pSubdoc, &QObject::destroyed, this, &WEnvironment::unstoreSubdocument, Qt::UniqueConnection);
}

void WEnvironment::unstoreSubdocument()
{
    // Runs when a stored subdocument is destroyed. Guarded pointers are cleared before destroyed()
    // is emitted, so the entry to drop is found by being null, without looking at the sender.
    for (auto it = m_subdocuments.begin(); it != m_subdocuments.end(); ++it)
        it.value().removeIf([](const QPointer<WAbstractSubdocument>& p) { return p.isNull(); });
}

// The first master region found under the desktop leads the result. The masters filed under the
// document widget follow and then, if wanted, those of the stages in slot order. A region that is
// in the result already is not added again.
QList<WAbstractSubdocument*> WEnvironment::getSubdocuments(bool includeStages) const
{
    QList<WAbstractSubdocument*> result;
    WDesktopWidget* document = documentWidget();
    WAbstractSubdocument* main = nullptr;
    if (document && document->desktop()) {
        const QList<WAbstractSubdocument*> found = document->desktop()->findChildren<WAbstractSubdocument*>();
        for (WAbstractSubdocument* s : found) {
            if (s->isMaster()) {
                main = s;
                break;
            }
        }
        if (main)
            result.append(main);
    }
    for (int i = 0; i < m_widgets.size(); ++i) {
        QWidget* w = m_widgets.at(i).data();
        if (!w || (i > 0 && !includeStages) || !qobject_cast<WDrawableWidget*>(w))
            continue;
        for (const QPointer<WAbstractSubdocument>& s : m_subdocuments.value(w)) {
            if (s && s->isMaster() && s != main && !result.contains(s.data()))
                result.append(s.data());
        }
    }
    return result;
}

QList<WAbstractSubdocument*> WEnvironment::getSubdocuments(WBorderLayout::Position position) const
{
    QList<WAbstractSubdocument*> result;
    const int i = int(position);
    if (i < 0 || i >= m_widgets.size() || !m_widgets.at(i))
        return result;
    for (const QPointer<WAbstractSubdocument>& s : m_subdocuments.value(m_widgets.at(i).data())) {
        if (s && s->isMaster())
            result.append(s.data());
    }
    return result;
}

// ------------------------------------------------------------ undo, state

void WEnvironment::clearUndoStack()
{
    if (m_undoStack)
        m_undoStack->clear();
}

// Switches the fallback of current() and the undo manager's stack together, so that undo works on
// the history of this environment.
void WEnvironment::setCurrent()
{
    lastCurrentEnvironment() = this;
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->setCurrentUndoStack(m_undoStack);
}

// Keeps the cursor as a paragraph index and a character offset, which do not depend on the
// document's objects surviving. A cursor that is invalid or belongs to another environment leaves
// the stored place as it was.
void WEnvironment::storeCursor()
{
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    if (!cursor.isValid() || owner(cursor.paragraph()) != this)
        return;
    // A cursor in a stage's cell or text box has no place in the writing
    // document: restoring then goes to the document's end.
    WDesktopWidget* document = documentWidget();
    WSubdocument* at = WCursorKeeper::current()->cursorSubdocument();
    QWidget* shownIn = at ? at->parentWidget() : nullptr;
    // isAncestorOf is false for the widget itself, so a subdocument placed directly in the
    // document widget is tested separately. A paragraph of -1 then tells restoreCursor that there
    // is no stored place.
    if (!document || !shownIn || (shownIn != document && !document->isAncestorOf(shownIn))) {
        m_storedCursorParagraph = -1;
        m_storedCursorCharacter = 0;
        return;
    }
    m_storedCursorParagraph = cursor.paraIndex();
    m_storedCursorCharacter = cursor.cursorParaIndex();
}

// Tries the stored place first, then the end of the last paragraph, and leaves the rest to the
// document widget if the desktop has no master region with paragraphs. With paragraph 7 stored and
// five paragraphs left, the cursor goes to the end of paragraph 4.
void WEnvironment::restoreCursor()
{
    WDesktopWidget* document = documentWidget();
    WSubdocument* body = nullptr;
    if (document && document->desktop()) {
        const QList<WSubdocument*> regions = document->desktop()->findChildren<WSubdocument*>();
        for (WSubdocument* region : regions)
            if (region->isMaster())
                body = region;
    }
    if (body && m_storedCursorParagraph >= 0 && m_storedCursorParagraph < body->listParagraphs().size()) {
        body->placeCursor(m_storedCursorParagraph, m_storedCursorCharacter);
        return;
    }
    if (body && !body->listParagraphs().isEmpty()) {
        const int last = int(body->listParagraphs().size()) - 1;
        body->placeCursor(last, body->paragraphLength(last));
        return;
    }
    if (document)
        document->cursorToEnd();
}

// The side panels are shared between environments, so just the current one may set them, and just
// in use mode. setDisplayed is called by name through the meta-object system, so renaming it in a
// panel would still compile and fail at run time.
void WEnvironment::applyPanelPreferences()
{
    if (!PellixGuiApp::exists() || !PellixGuiApp::app().useMode() || current() != this)
        return;
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (QWidget* browser = interface ? interface->graphicBrowser() : nullptr)
        QMetaObject::invokeMethod(browser, "setDisplayed", Q_ARG(bool, m_showGraphicBrowser));
    if (QWidget* chooser = interface ? interface->symbolChooser() : nullptr)
        QMetaObject::invokeMethod(chooser, "setDisplayed", Q_ARG(bool, m_showSymbolChooser));
}

void WEnvironment::loadWordlist()
{
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    WSettingsAndDefaults& settings = events->settings();
    if (settings.symbolisationChoice() != 1)
        settings.setSymbolisationChoice(settings.symbolisationChoice());
}

// Runs on each change of the application mode. An environment without a stack store does not get
// one here.
void WEnvironment::setInitialEnvironmentState()
{
    if (m_stackStore)
        m_stackStore->resetStacks();
}

// -------------------------------------------------------- saving, loading

void WEnvironment::saveDocument(WDocumentXmlSerializer& s)
{
    WDesktopWidget* document = documentWidget();
    if (document && document->desktop())
        s.addDocument(*document->desktop(), document->documentTitle(), document->documentAuthor());
    // Whatever is written next starts from the root node, whether or not a document was added.
    s.setCurrentNode(s.rootNode());
}

void WEnvironment::saveStages(WEnvironmentXmlSerializer& s)
{
    s.addInterfaceData(*this);
    for (WBorderLayout::Position p : stagePositions()) {
        if (WStage* st = stage(p))
            s.addStage(*st);
    }
    if (hasHomeStackable())
        s.addAccessibilityInfo(m_homeStackable);
    if (!stagePositions().isEmpty())
        s.addStageLayoutInfo(*m_layout);
}

// The old stack store and home id go first, so stackables of the previous stages cannot be taken
// for loaded ones. The home id is read after the stages, and checkHomeStackable then replaces it
// if no loaded stackable has it.
bool WEnvironment::loadStages(WEnvironmentXmlSerializer& s)
{
    delete m_stackStore.data();
    m_homeStackable = QUuid();
    // The two results are kept in variables before they are combined, so the stages are loaded
    // even if the interface data fails.
    const bool interface = s.loadInterfaceData(*this);
    const bool stages = s.loadStages(*this);
    s.loadAccessibilityInfo(m_homeStackable);
    s.loadStageLayoutInfo(*m_layout);
    // Each stack shows what it showed when it was saved, so a designer goes
    // on where they left off; entering use mode shows the home grids.
    checkHomeStackable();
    return interface && stages;
}

// The present document stays untouched until the loaded drawable has proved to be a desktop. A
// drawable of another kind is deleted and the result is false.
bool WEnvironment::loadDocument(WDocumentXmlSerializer& s)
{
    WDesktopWidget* document = documentWidget();
    if (!document)
        return false;
    QString title;
    QString author;
    WDrawable* drawable = s.loadDocument(title, author, document);
    auto* desktop = qobject_cast<WDesktop*>(drawable);
    if (!desktop) {
        delete drawable;
        return false;
    }
    document->setDocumentTitle(title);
    document->setDocumentAuthor(author);
    document->setDesktop(desktop);
    emit documentReplaced();
    return true;
}

QList<QPair<QUuid, QUuid>> WEnvironment::getUsedWordlistEntries() const
{
    // The concept codes of the text of every region, stages included; the
    // views of one document share its store, which is asked once.
    QList<QPair<QUuid, QUuid>> used;
    QSet<const WDocumentCmlStore*> asked;
    for (WAbstractSubdocument* region : getSubdocuments(true)) {
        auto* text = qobject_cast<WSubdocument*>(region);
        WDocumentSynchroniser* synchroniser = text ? text->synchroniser() : nullptr;
        const WDocumentCmlStore* store = synchroniser ? synchroniser->cmlStore() : nullptr;
        if (!store || asked.contains(store))
            continue;
        asked.insert(store);
        for (const auto& pair : store->cml().usedWordlistIds())
            if (!used.contains(pair))
                used.append(pair);
    }
    return used;
}

// The flag supplied decides which list is written, not whether used is empty: an empty list with
// supplied set is passed on as empty, and without the flag the entries are collected from the
// text.
void WEnvironment::saveWordlistData(WEnvironmentXmlSerializer& s, const QList<QPair<QUuid, QUuid>>& used,
                                    bool supplied)
{
    if (m_wordlistStore)
        s.addWordlistInfo(*m_wordlistStore, supplied ? used : getUsedWordlistEntries());
}

bool WEnvironment::loadWordlistData(WEnvironmentXmlSerializer& s, QStringList* warnings)
{
    // Deleting the store first makes wordlistStore() build a new one, so loaded entries are not
    // mixed with earlier ones. The document's ids are updated last because they are taken from the
    // loaded store.
    delete m_wordlistStore.data();
    WLocalWordlistStore& store = wordlistStore();
    const bool ok = s.loadWordlistInfo(store, warnings);
    s.updateDocumentEvanescentWordlistUuids(store.evanescentWordlistId());
    return ok;
}

// ------------------------------------------------------ user alternatives

namespace {
// A word as the user's choices know it: without leading and trailing
// punctuation (an opening inverted question mark stays), in lower case;
// unchanged when nothing else would remain.
QString alternativeWord(const QString& text)
{
    // The two indices close in from both ends. "Hello!" in quotation marks becomes hello, ¿Qué?
    // becomes ¿qué, and three dots stay three dots because the indices meet. Spaces are not
    // punctuation, so trimming stops at them.
    int start = 0;
    int end = int(text.size());
    while (start < end && text.at(start).isPunct() && text.at(start) != QChar(0x00BF))
        ++start;
    while (end > start && text.at(end - 1).isPunct())
        --end;
    if (start >= end)
        return text.toLower();
    return text.mid(start, end - start).toLower();
}

// Storing and looking up both take their key from here. They match because the same arguments are
// used for both.
quint32 alternativeListHash(const WCmlAltList& list)
{
    return list.computeHash(true, WGenericHash::HashAlgorithm(0), true, false);
}
} // namespace

// Records the choice twice: the hash of the whole list leads to the hash of the chosen
// alternative, and the word goes into a set that getUserAlternativeIdx checks first. The
// alternative is kept by its hash and not by its index.
void WEnvironment::storeUserAlternative(const WCmlAltList& alternatives, const WCmlCAlt& alternative)
{
    m_userAlternatives.insert(alternativeListHash(alternatives), alternative.alternativeHash());
    m_alternativeWords.insert(alternativeWord(alternative.text()));
}

// The list is hashed just for words that have been chosen before. The result is -1 when the word
// or the list is unknown, and also when the remembered alternative is not in the list.
int WEnvironment::getUserAlternativeIdx(const WCmlAltList& alternatives) const
{
    if (!m_alternativeWords.contains(alternativeWord(alternatives.text())))
        return -1;
    const auto it = m_userAlternatives.constFind(alternativeListHash(alternatives));
    if (it == m_userAlternatives.constEnd())
        return -1;
    return int(alternatives.alternativeHashes().indexOf(it.value()));
}

// The key is the exact text, with case and punctuation, unlike the trimmed lower-case word of
// storeUserAlternative.
void WEnvironment::setPendingUserAlternative(const WCmlCAlt& alternative)
{
    m_pendingAlternatives.insert(alternative.text(), alternative.alternativeHash());
}

int WEnvironment::takePendingUserAlternativeIdx(const WCmlAltList& alternatives)
{
    const auto it = m_pendingAlternatives.find(alternatives.text());
    if (it == m_pendingAlternatives.end())
        return -1;
    // The hash is copied out before the entry is erased, because erasing invalidates the iterator.
    // A pending choice is good for one use, even if its alternative turns out not to be in the
    // list and the result is -1.
    const QList<unsigned int> hash = it.value();
    m_pendingAlternatives.erase(it);
    return int(alternatives.alternativeHashes().indexOf(hash));
}

// ---------------------------------------------------------- stage editing

WBorderLayout::Position WEnvironment::opposite(WBorderLayout::Position p)
{
    switch (p) {
    case WBorderLayout::South: return WBorderLayout::North;
    case WBorderLayout::North: return WBorderLayout::South;
    case WBorderLayout::West: return WBorderLayout::East;
    case WBorderLayout::East: return WBorderLayout::West;
    // Center doubles as the answer for a position that has no opposite.
    default: return WBorderLayout::Center;
    }
}

// Sizes are fractions of the environment, and a stage and its opposite may take 0.8 together. With
// 0.5 opposite, a new stage of 0.4 is cut to 0.3. With 0.7 opposite and a minimum of 0.2 for the
// new stage, 0.1 is too little, so the stage gets 0.2 and the other shrinks to 0.6. If the other's
// minimum were 0.65, the result would be false.
bool WEnvironment::checkNewStageSize(WStage& stage)
{
    const WBorderLayout::Position p = stage.position();
    if (p < WBorderLayout::South || p > WBorderLayout::North)
        return false;
    bool result = true;
    WStage* other = this->stage(opposite(p));
    if (other == &stage)
        other = nullptr;
    const double o = other ? other->percentSize() : 0;
    if (o + stage.percentSize() + 0.2 <= 1.0)
        return result;
    double size = maximumStagesShare - o;
    // A marker is just a preview, so the stage opposite is not shrunk for it.
    const bool marker = qobject_cast<WStageMarker*>(&stage);
    const double minimum = stage.updateMinimumSize();
    if (minimum > size) {
        size = minimum;
        if (other) {
            const double otherMinimum = other->updateMinimumSize();
            if (maximumStagesShare - minimum < otherMinimum)
                result = false;
            else if (!marker)
                other->resizeTo(maximumStagesShare - minimum, false);
        }
    }
    // A marker is sized even when the stage would not fit, because trackMouse still shows it,
    // disabled. A real stage that does not fit is left alone for the caller to delete.
    if (result || marker)
        stage.resizeTo(size, false);
    return result;
}

// Cuts the border into four trapezoids that meet along the corners. In an environment of 1000 by
// 800 with both defaults at 0.2, dx is 200 and dy is 160, so the top zone runs from (0, 0) over
// (200, 160) and (799, 160) to (999, 0). The zones are in pixels, so they have to be computed
// again after a resize.
void WEnvironment::calcCaptureZones()
{
    if (!documentWidget())
        return;
    const QRect r = rect();
    const int dx = int(r.width() * m_horizontalDefault);
    const int dy = int(r.height() * m_verticalDefault);
    const int l = r.left(), t = r.top(), ri = r.right(), b = r.bottom();
    m_topZone = QRegion(QPolygon({QPoint(l, t), QPoint(l + dx, t + dy), QPoint(ri - dx, t + dy), QPoint(ri, t)}));
    m_bottomZone =
        QRegion(QPolygon({QPoint(l, b), QPoint(l + dx, b - dy), QPoint(ri - dx, b - dy), QPoint(ri, b)}));
    m_leftZone = QRegion(QPolygon({QPoint(l, t), QPoint(l + dx, t + dy), QPoint(l + dx, b - dy), QPoint(l, b)}));
    m_rightZone =
        QRegion(QPolygon({QPoint(ri, t), QPoint(ri - dx, t + dy), QPoint(ri - dx, b - dy), QPoint(ri, b)}));
}

QRegion WEnvironment::captureZone(WBorderLayout::Position position) const
{
    switch (position) {
    case WBorderLayout::North: return m_topZone;
    case WBorderLayout::South: return m_bottomZone;
    case WBorderLayout::West: return m_leftZone;
    case WBorderLayout::East: return m_rightZone;
    default: return QRegion();
    }
}

// The zones are asked in a fixed order, so a point claimed by two neighbours goes to the earlier
// one: bottom, left, right, top. Center means that no zone holds the point, which is also the
// answer before the zones have been computed.
WBorderLayout::Position WEnvironment::zoneAt(const QPoint& pos) const
{
    if (m_bottomZone.contains(pos))
        return WBorderLayout::South;
    if (m_leftZone.contains(pos))
        return WBorderLayout::West;
    if (m_rightZone.contains(pos))
        return WBorderLayout::East;
    if (m_topZone.contains(pos))
        return WBorderLayout::North;
    return WBorderLayout::Center;
}

WStageMarker* WEnvironment::stageMarker() { return theStageMarker(); }

void WEnvironment::killStageMarker()
{
    // The shared pointer is cleared at once, so stageMarker() answers null from here on. The
    // marker itself is hidden and deleted later from the event loop, so one of its own event
    // handlers that is still running can finish.
    if (WStageMarker* m = theStageMarker()) {
        theStageMarker() = nullptr;
        m->hide();
        m->deleteLater();
    }
}

int WEnvironment::editMode() const
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    return windows ? int(windows->editMode()) : 0;
}

void WEnvironment::leaveEditMode()
{
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        windows->clearEditMode();
}

// A marker survives the change just into ResizeStage, because beginStageResize puts it up right
// before setting that mode. Capture zones are computed on entering AddStage, and highlighting is
// on in RemoveStage and off in the other modes.
void WEnvironment::editModeChanged(int mode)
{
    if (mode != WMainWindowManager::ResizeStage && theStageMarker() && theStageMarker()->parentWidget() == this)
        killStageMarker();
    if (m_documentOnly)
        return;
    if (mode == WMainWindowManager::AddStage)
        calcCaptureZones();
    setStageHighlighting(mode == WMainWindowManager::RemoveStage);
}

// The marker starts out covering the stage exactly, and the stage keeps its size until the mouse
// is released. The marker is registered before the mode is set, since trackMouse does nothing in
// ResizeStage mode without one.
void WEnvironment::beginStageResize(WBorderLayout::Position position)
{
    WStage* s = stage(position);
    if (!s || m_documentOnly)
        return;
    killStageMarker();
    auto* marker = new WStageMarker(*s, this);
    marker->setGeometry(s->geometry());
    marker->show();
    marker->raise();
    theStageMarker() = marker;
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        windows->setEditMode(WMainWindowManager::ResizeStage);
}

// Returns true when the mouse position has been put to use: by a paste in progress, by the search
// for a place for a new stage, or by a resize. A point outside the environment gives false.
bool WEnvironment::trackMouse(const QPoint& globalPos)
{
    const QPoint p = mapFromGlobal(globalPos);
    if (!rect().contains(p))
        return false;
    // What is being placed follows the mouse over every widget of the
    // environment, not only while the mouse is over its own preview (a
    // quick move leaves the preview behind), and no stage marker comes up
    // on its way.
    if (WClipboardManager* clipboard = WClipboardManager::mgr(); clipboard && clipboard->pasteActive()) {
        const QWidget* window = WMainWindowManager::currentMainWindow();
        clipboard->trackPaste(window ? window->mapFromGlobal(globalPos) : globalPos);
        return true;
    }
    const int mode = editMode();
    WStageMarker* marker = theStageMarker();
    if (mode == WMainWindowManager::AddStage && !m_documentOnly) {
        const WBorderLayout::Position zone = zoneAt(p);
        const bool overStage = qobject_cast<WStage*>(childAt(p)) != nullptr;
        // The marker is dropped if it belongs to another environment, if the mouse has come into
        // another zone, or if the mouse is over a real stage. A marker is itself a kind of WStage,
        // so childAt may return it, and the comparison keeps it from counting as a stage in its
        // own way.
        if (marker
            && (marker->parentWidget() != this || zone != marker->position() || (overStage && marker != childAt(p)))) {
            killStageMarker();
            marker = nullptr;
        }
        if (!marker && zone != WBorderLayout::Center && !stage(zone) && !overStage) {
            const QRect extent = captureZone(zone).boundingRect();
            bool enabled = true;
            if (WDesktopWidget* document = documentWidget()) {
                const bool horizontal = WStage::orientationOf(zone) == Qt::Horizontal;
                const int along = horizontal ? document->height() : document->width();
                // Any zone that has a size is offered (whether the stage
                // fits is for the size check below); a zone's share of the
                // document must not be taken as a whole-number division,
                // which came to 0 for every zone smaller than the document.
                const int across = horizontal ? extent.height() : extent.width();
                enabled = along > 0 && across != 0;
            }
            auto* m = new WStageMarker(this, zone, enabled, Qt::WindowFlags(), WStageMarker::defaultColor());
            // The size check stands first in the condition so that it runs even when enabled is
            // false: it also gives the marker its size.
            m->setEnabled(checkNewStageSize(*m) && enabled);
            m->show();
            m->raise();
            theStageMarker() = m;
        }
        return true;
    }
    if (mode == WMainWindowManager::ResizeStage && marker) {
        const double w = width();
        const double h = height();
        const WBorderLayout::Position pos = marker->position();
        double f = 0;
        // f is the share of the environment between the stage's own edge and the mouse. At x = 700
        // in a width of 1000, a West stage would get 0.7 and an East stage 0.3.
        switch (pos) {
        case WBorderLayout::South: f = (h - p.y()) / h; break;
        case WBorderLayout::West: f = p.x() / w; break;
        case WBorderLayout::East: f = (w - p.x()) / w; break;
        case WBorderLayout::North: f = p.y() / h; break;
        default: break;
        }
        if (WStage* s = stage(pos))
            f = qMax(f, s->minimumPercentSize());
        const WStage* other = stage(opposite(pos));
        // The upper limit is applied after the minimum, so it wins if the two conflict. With 0.3
        // taken opposite, f ends at 0.5 at the highest.
        f = qMin(f, maximumStagesShare - (other ? other->percentSize() : 0));
        QRect r = marker->geometry();
        // Just the inner edge moves, and the outer one stays at the border. For East with f = 0.3
        // and a width of 1000, the left edge goes to 700.
        switch (pos) {
        case WBorderLayout::South: r.setTop(int(h - f * h)); break;
        case WBorderLayout::West: r.setRight(int(f * w)); break;
        case WBorderLayout::East: r.setLeft(int(w - f * w)); break;
        case WBorderLayout::North: r.setBottom(int(f * h)); break;
        default: break;
        }
        marker->setGeometry(r);
        return true;
    }
    return false;
}

// Completes or cancels what trackMouse and beginStageResize have prepared. True means the release
// has been used up. A click with the left button adds, resizes or removes according to the mode,
// and the right button calls off adding and removing.
bool WEnvironment::childWidgetMouseRelease(Qt::MouseButton button, const QPoint& globalPos)
{
    const int mode = editMode();
    WStageMarker* marker = theStageMarker();
    const bool mine = marker && marker->parentWidget() == this;
    if (button == Qt::LeftButton) {
        if (mode == WMainWindowManager::AddStage && !m_documentOnly && mine) {
            const WBorderLayout::Position p = marker->position();
            killStageMarker();
            emit doAction(new nsCmdContainer::WCmdAddStage(this, p));
            leaveEditMode();
            return true;
        }
        if (mode == WMainWindowManager::ResizeStage && mine) {
            resizeStageToMarker(marker->position());
            return true;
        }
        if (mode == WMainWindowManager::RemoveStage) {
            if (auto* s = qobject_cast<WStage*>(childAt(mapFromGlobal(globalPos)))) {
                // childAt can also return a WStage that is not filed under its position, and such
                // a widget must not lead to a delete command.
                if (stage(s->position()) == s) {
                    // One step: undoing brings the stage back at its size.
                    auto* step = new QUndoCommand(tr("Delete stage"));
                    // Child commands are redone in the order they were created and undone in
                    // reverse. Undoing therefore first brings the stage back and then resizes it
                    // to the share recorded here. Both children belong to step.
                    new nsCmdContainer::WCmdResizeStage(this, s->position(), s->percentSize(), step);
                    new nsCmdContainer::WCmdDeleteStage(this, s->position(), step);
                    emit doAction(step);
                }
            }
            // A click that hits no stage ends the mode as well, without a command.
            setStageHighlighting(false);
            leaveEditMode();
            return true;
        }
    } else if (button == Qt::RightButton && !m_documentOnly
               && (mode == WMainWindowManager::AddStage || mode == WMainWindowManager::RemoveStage)) {
        killStageMarker();
        leaveEditMode();
        return true;
    }
    return false;
}

// Turns the marker's extent back into a share: a marker 250 wide in an environment 1000 wide gives
// 0.25. Stages at the sides are measured by width, those at top and bottom by height. Marker and
// mode are cleared even when no command was sent.
void WEnvironment::resizeStageToMarker(WBorderLayout::Position position)
{
    WStageMarker* marker = theStageMarker();
    if (marker && marker->parentWidget() == this && width() > 0 && height() > 0) {
        const double f = WStage::orientationOf(marker->position()) == Qt::Vertical
                             ? double(marker->width()) / width()
                             : double(marker->height()) / height();
        if (stage(position))
            emit doAction(new nsCmdContainer::WCmdResizeStage(this, position, f));
    }
    killStageMarker();
    leaveEditMode();
}

void WEnvironment::keyPressEvent(QKeyEvent* e)
{
    // Escape puts away what was being placed, and with it the stages'
    // readiness to take it.
    bool taken = false;
    // The paste and the stage mode are tested one after the other, so a single Escape can end
    // both.
    if (WClipboardManager* clipboard = WClipboardManager::mgr();
        e->key() == Qt::Key_Escape && clipboard && clipboard->pasteActive()) {
        clipboard->abortPaste();
        taken = true;
    }
    const int mode = editMode();
    if (e->key() == Qt::Key_Escape && !m_documentOnly
        && (mode == WMainWindowManager::AddStage || mode == WMainWindowManager::RemoveStage)) {
        killStageMarker();
        setStageHighlighting(false);
        leaveEditMode();
        taken = true;
    }
    if (taken) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Leaving the environment during a resize gives it up without a command. In AddStage mode just the
// marker goes; the mode stays, so trackMouse can put up a new marker when the mouse returns.
void WEnvironment::leaveEvent(QEvent* e)
{
    if (theStageMarker() && theStageMarker()->parentWidget() == this) {
        killStageMarker();
        if (editMode() == WMainWindowManager::ResizeStage)
            leaveEditMode();
    }
    QWidget::leaveEvent(e);
}

void WEnvironment::resizeEvent(QResizeEvent* e)
{
    // Makes the layout place its widgets anew. The capture zones below are in pixels of the old
    // size, so in AddStage mode they are computed again.
    emit sizeChanged();
    QWidget::resizeEvent(e);
    if (editMode() == WMainWindowManager::AddStage && !m_documentOnly)
        calcCaptureZones();
}

void WEnvironment::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_layout->relayout();
}

// The meta-object code of this class, compiled with it.
// ---------------------------------------------------------------- retext

namespace {
// Where picword k of paragraph p starts, in characters of the paragraph.
int retextPicwordStart(WSubdocument* subdocument, int p, int k)
{
    // Adds up the lengths of the picwords before k. With lengths 4, 3 and 5, k = 2 gives 7. A k
    // beyond the last picword gives the length of them all, which beginRetext relies on for the
    // end of its range, and a paragraph that does not exist gives 0.
    WParagraph* paragraph = subdocument->listParagraphs().value(p);
    int at = 0;
    for (int i = 0; paragraph && i < k && i < paragraph->listPicwords().size(); ++i)
        at += WCursorPosition::picwordLength(paragraph->listPicwords().at(i));
    return at;
}
} // namespace

// Picks the highlighted picwords, or the one at the cursor, replaces them through an F11 command
// and leaves the undo macro open while the user types. The retext ends when the cursor leaves the
// word, an environment is activated, the subdocument asks for it or F11 comes again. Until the
// macro is begun, each early return leaves the document unchanged.
void WEnvironment::beginRetext()
{
    if (m_retexting) {
        // F11 again: the word is done.
        endRetext();
        return;
    }
    WCursorKeeper* keeper = WCursorKeeper::current();
    WSubdocument* subdocument = keeper ? keeper->cursorSubdocument() : nullptr;
    if (!subdocument || !keeper->isValid())
        return;
    const WCursorPosition cursor = keeper->cursorPosition();
    WDocumentSynchroniser* synchroniser = subdocument->synchroniser();
    const WDocumentRange highlight =
        synchroniser ? synchroniser->documentRange().normalised() : WDocumentRange();
    int p = cursor.paraIndex();
    int first = -1;
    int last = -1;
    if (highlight.isValid() && !highlight.isEmpty()) {
        const WCursorPosition from(subdocument, highlight.start().paraIndex(), highlight.start().cursorParaIndex());
        const WCursorPosition to(subdocument, highlight.end().paraIndex(), highlight.end().cursorParaIndex());
        if (from.paraIndex() != to.paraIndex())
            return;
        p = from.paraIndex();
        first = from.picwordIndex();
        last = to.picwordIndex();
        // An end at the start of a picword ends the picword before it.
        if (last > first && to.indexIntoPicword() == 0)
            --last;
        // Allows up to four picwords: indices 2 to 5 differ by 3 and pass, while 2 to 6 differ by
        // 4 and are refused.
        if (first < 0 || last - first >= 4)
            return;
    } else {
        WParagraph* paragraph = subdocument->listParagraphs().value(p);
        const int count = paragraph ? int(paragraph->listPicwords().size()) : 0;
        first = cursor.picwordIndex();
        if (first < 0 || first >= count)
            return;
        // With the picwords the, cat and an empty closing one, a cursor in the last has index 2,
        // and the word retexted is cat at index 1.
        if (first == count - 1 && paragraph->listPicwords().at(first)->getAllText().isEmpty()) {
            // The empty closing picword typing goes on in: the word before it.
            if (count < 2)
                return;
            --first;
        }
        last = first;
    }
    // The paragraph's last picword is retexted when it is a word, never
    // when it is the empty word typing goes on in.
    WParagraph* paragraph = subdocument->listParagraphs().value(p);
    const int closing = paragraph ? int(paragraph->listPicwords().size()) - 1 : -1;
    if (!paragraph || last > closing
        || (last == closing && paragraph->listPicwords().at(closing)->getAllText().isEmpty()))
        return;
    // Both ends are worked out as character offsets before the splits below can change the picword
    // indices. The end is the start of the picword after the last one.
    const WCursorPosition start(subdocument, p, retextPicwordStart(subdocument, p, first));
    const WCursorPosition end(subdocument, p, retextPicwordStart(subdocument, p, last + 1));

    emit retextBegin();
    WDrawableServices& services = WDrawableServices::current();
    // This macro is still open when the method returns, and finishRetext closes it. The splits,
    // the F11 command and the symbolising at the end thus form one undo step.
    services.macroBegin(QString());
    // A phrase shown as several picwords is split into its words where the
    // range starts or ends inside it.
    QList<WCursorPosition> splits;
    if (subdocument->picwordsOfElement(p, first) > 1)
        splits.append(start);
    // The last picword gets a split of its own just when it lies in another element than the
    // first, judged by the first three parts of their word paths. Within one element the split at
    // the start is enough.
    if (last != first && subdocument->wordPath(p, last).mid(0, 3) != subdocument->wordPath(p, first).mid(0, 3)
        && subdocument->picwordsOfElement(p, last) > 1)
        splits.append(WCursorPosition(subdocument, p, retextPicwordStart(subdocument, p, last)));
    for (const WCursorPosition& at : splits)
        services.action(new nsCmdSubdocument::WCmdSplitElementForF11(at));
    services.action(new nsCmdSubdocument::WCmdF11(WDocumentRange(start, end)));

    // The state is set and the signals are connected after the commands have run, so the cursor
    // moves those commands made do not reach checkRetextCursor.
    m_retexting = true;
    m_retextSubdocument = subdocument;
    m_retextParagraph = p;
    m_retextCharacter = start.cursorParaIndex();
    subdocument->setRetextInProgress(true);
    // The cursor is looked at once the edit that moved it is over.
    m_retextConnections << connect(keeper, &WCursorKeeper::cursorMoved, this, &WEnvironment::checkRetextCursor,
                                   Qt::QueuedConnection);
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        m_retextConnections << connect(windows, &WMainWindowManager::environmentActivated, this,
                                       &WEnvironment::endRetext, Qt::QueuedConnection);
    m_retextConnections << connect(subdocument, &WSubdocument::retextFinishRequested, this,
                                   &WEnvironment::endRetext, Qt::QueuedConnection);
    m_retextConnections << connect(subdocument, &WSubdocument::retextAbortRequested, this,
                                   &WEnvironment::abortRetext, Qt::QueuedConnection);
}

// Ends the retext once the cursor is in another subdocument, paragraph or picword than the one
// that now stands at the stored start. Moving about inside that picword is allowed. The call is
// queued and may arrive when the retext is over, hence the first test.
void WEnvironment::checkRetextCursor()
{
    if (!m_retexting)
        return;
    WCursorKeeper* keeper = WCursorKeeper::current();
    const WCursorPosition& cursor = keeper->cursorPosition();
    const WCursorPosition word(m_retextSubdocument.data(), m_retextParagraph, m_retextCharacter);
    if (!m_retextSubdocument || cursor.subdocument() != m_retextSubdocument.data()
        || cursor.paraIndex() != m_retextParagraph || cursor.picwordIndex() != word.picwordIndex())
        endRetext();
}

void WEnvironment::endRetext()
{
    finishRetext(false);
}

void WEnvironment::abortRetext()
{
    finishRetext(true);
}

// Both ways of ending come through here. The flag is cleared and the connections are cut before a
// command is sent, so a signal caused by those commands cannot start a second ending.
void WEnvironment::finishRetext(bool abort)
{
    if (!m_retexting)
        return;
    m_retexting = false;
    for (const QMetaObject::Connection& c : std::as_const(m_retextConnections))
        disconnect(c);
    m_retextConnections.clear();
    WSubdocument* subdocument = m_retextSubdocument.data();
    m_retextSubdocument.clear();
    if (!subdocument)
        return;
    subdocument->setRetextInProgress(false);
    const WCursorPosition word(subdocument, m_retextParagraph, m_retextCharacter);
    const WPicword* picword = word.picword();
    const QString text = picword ? picword->getAllText().trimmed() : QString();
    // A word left empty counts as aborted even if the user did not ask for that. Nothing then goes
    // to the wordlist and no paragraph is symbolised again.
    bool aborted = abort || text.isEmpty();
    if (!aborted) {
        // The new text means the symbol from now on: it goes to the
        // wordlist, and every paragraph that holds the text is symbolised
        // again (the retexted word keeps its own reading).
        WCmlChildObjectList<WCmlSymbol> symbols = picword->cmlSymbols();
        // If the picword has no symbol descriptions of its own, they are made from the symbols it
        // shows.
        if (symbols.isEmpty())
            for (const WSymbol* symbol : picword->listSymbols()) {
                WCmlSymbol cml;
                symbol->setCmlSymbolObject(&cml);
                symbols.append(cml);
            }
        if (!symbols.isEmpty())
            subdocument->assignToWordList(symbols, text.toLower());
        if (WDocumentCmlStore* store = subdocument->cmlStore()) {
            // Finds the text as a whole word in either case: cat is found in "The Cat." but not in
            // "concatenate". Escaping makes characters such as a dot stand for themselves.
            const QRegularExpression whole(QStringLiteral("(^|\\W)%1($|\\W)").arg(QRegularExpression::escape(text)),
                                           QRegularExpression::CaseInsensitiveOption);
            const WCmlBodyElementList& body = store->cml().body().elements();
            QList<int> paragraphs;
            for (int i = 0; i < body.size(); ++i)
                if (const auto* cp = dynamic_cast<const WCmlCP*>(body.at(i)); cp && whole.match(cp->text()).hasMatch())
                    paragraphs.append(i);
            // Part of the step, so that a redo ends in the same document.
            WDrawableServices::current().action(new nsCmdSubdocument::WCmdSymboliseParagraphs(subdocument, paragraphs));
        }
    }
    // Closes the macro that beginRetext opened, after an abort too; otherwise later commands would
    // join the same undo step.
    WDrawableServices::current().macroEnd();
    // An abort is announced by two signals, retextAborted and then retextEnd, so a receiver that
    // cares just about the end needs the second alone.
    if (aborted)
        emit retextAborted();
    emit retextEnd();
}

#include "moc_WEnvironment.cpp"
