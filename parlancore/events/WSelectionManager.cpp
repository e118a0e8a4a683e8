/*
 * Selects and deselects drawables and routes clicks, hovering and arrow-key nudges to what is
 * selected. m_selection and m_decorations run in parallel: the decorations at index i belong to
 * the drawable at index i, so whatever adds to or removes from one must do the same to the other.
 * m_decorationAncestry holds, for each decorations object, the guids of its drawable and the
 * parents above it, taken at selection time. handleEvent compares that chain with the present one
 * and passes over decorations whose drawable has since moved to other parents. Changes are
 * announced after the lists are in their new state.
 */
#include "WSelectionManager.h"
#include "WDrawableServices.h"

#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDecorations.h"
#include "WDrawable.h"
#include "WDrawableEnvironments.h"
#include "WDrawableWidget.h"
#include "WInputManager.h"
#include "WQuantumContainer.h"
#include "WSelectionManagerInputFilter.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WUserEventManager.h"

#include "PellixGuiApp.h"

WSelectionManager* WSelectionManager::mgr()
{
    return WServiceRegistry::get<WSelectionManager>();
}

WSelectionManager::WSelectionManager(QObject* parent) : QObject(parent)
{
    // Both signals are forwarded to selectionChanged, so clearing a selection of three live
    // drawables raises it three times.
    connect(this, &WSelectionManager::drawableSelected, this, &WSelectionManager::selectionChanged);
    connect(this, &WSelectionManager::drawableDeselected, this, &WSelectionManager::selectionChanged);
    // A delayed selection waits for the event loop; the drawable may be
    // gone by then (its window closed, its creation undone).
    connect(this, &WSelectionManager::delayedSelection, this, [this](WDrawable* drawable, bool multiple) {
        QMetaObject::invokeMethod(
            this,
            [this, guard = QPointer<WDrawable>(drawable), wanted = drawable != nullptr, multiple] {
                // wanted tells a request for null from a drawable destroyed while waiting: the
                // first is still passed on to clear the selection, the second is dropped and
                // leaves it alone.
                if (guard || !wanted)
                    setSelected(guard.data(), multiple);
            },
            Qt::QueuedConnection);
    });
}

// The decorations belong to the drawable tree they sit in; leaving them
// there at shut-down is what the tree expects.
WSelectionManager::~WSelectionManager() = default;

void WSelectionManager::initialise()
{
    if (m_initialised)
        return;
    m_initialised = true;
    WInputManager::mgr()->addInputFilter(new WSelectionManagerInputFilter(this));
}

bool WSelectionManager::hasSelection() const
{
    // Entries whose drawable was destroyed stay in the list as null pointers, so a non-empty list
    // alone does not mean that something is selected.
    for (const QPointer<WDrawable>& d : m_selection)
        if (d)
            return true;
    return false;
}

bool WSelectionManager::isSelected(const WDrawable* drawable) const
{
    if (!drawable)
        return false;
    for (const QPointer<WDrawable>& d : m_selection)
        if (d.data() == drawable)
            return true;
    return false;
}

namespace {
// Compares raw pointers and gives the first match or -1. A null drawable would match an entry
// whose drawable has gone, so decorations() rules null out before asking.
int selectionIndexOf(const QList<QPointer<WDrawable>>& selection, const WDrawable* drawable)
{
    for (int i = 0; i < selection.size(); ++i)
        if (selection.at(i).data() == drawable)
            return i;
    return -1;
}
} // namespace

WDecorations* WSelectionManager::decorations(const WDrawable* drawable) const
{
    if (!drawable || m_decorations.isEmpty())
        return nullptr;
    const int i = selectionIndexOf(m_selection, drawable);
    return i < 0 || i >= m_decorations.size() ? nullptr : m_decorations.at(i).data();
}

int WSelectionManager::decorationWidth(const WDrawable* drawable) const
{
    const WDecorations* d = decorations(drawable);
    return d ? d->margin() : 12;
}

QUuidList WSelectionManager::guidChain(const WDrawable* drawable)
{
    QUuidList chain;
    // The drawable's own guid comes first, then each parent's up to the outermost; null gives an
    // empty list. A picture P in a frame F gives [P, F].
    for (const WDrawable* d = drawable; d; d = d->parentDrawable())
        chain.append(d->guid());
    return chain;
}

QUuidList WSelectionManager::selectedGuids() const
{
    QUuidList guids;
    for (const QPointer<WDrawable>& d : m_selection)
        if (d)
            guids.append(d->guid());
    return guids;
}

void WSelectionManager::setSelected(WDrawable* drawable, bool multiple, bool later)
{
    if (later) {
        emit delayedSelection(drawable, multiple);
        return;
    }
    // A drawable that is already selected leaves everything as it is, even with multiple false, so
    // the others selected beside it stay. Null is not caught here and goes on to the checks below.
    if (isSelected(drawable))
        return;
    const WUserEventManager* events = WUserEventManager::mgr();
    const bool arrowMode = events ? events->interactMode() == WUserEventManager::ArrowMode : false;
    // Outside arrow mode only drawables whose textSelectable() holds get past; a null request is
    // turned away too, so it clears nothing then.
    if (!arrowMode && !(drawable && drawable->textSelectable()))
        return;
    // In use mode only drawables of the writing document can be selected,
    // never those of the stages round it.
    if (drawable && PellixGuiApp::exists() && PellixGuiApp::app().useMode()) {
        if (const WDrawableEnvironments* environments = WDrawableEnvironments::current()) {
            if (const QObject* environment = environments->owner(drawable)) {
                if (drawable->parentWidget() != environments->documentWidgetOf(environment))
                    return;
            }
        }
    }
    // The old selection goes before the new drawable is tested: with multiple false, null or a
    // drawable that cannot be selected leaves nothing selected.
    if (!multiple)
        deselect();
    if (!drawable || !drawable->selectable() || !drawable->parentWidget())
        return;

    WDecorations* decorations = nullptr;
    if (auto* container = qobject_cast<WQuantumContainer*>(drawable)) {
        // A picture inside a paragraph is decorated by its particle, on the
        // container's behalf.
        if (WDrawable* particle = container->particle()) {
            decorations = particle->decorate();
            if (decorations) {
                decorations->reparent(container->parent());
                // decorationsActive builds its chain from target(), and the chain stored below is
                // the container's, so the target has to be the container and not the particle.
                decorations->setTarget(container);
            }
        }
    } else {
        decorations = drawable->decorate();
    }
    if (!decorations)
        return;
    decorations->lockToDrawable();
    if (QWidget* widget = drawable->parentWidget())
        widget->setFocus(Qt::ActiveWindowFocusReason);
    const QUuidList chain = guidChain(drawable);
    if (m_raiseOnSelect)
        drawable->bringToFront();
    // Both lists and the ancestry are filled before the signal, so a slot that asks for the
    // selection or its decorations finds them complete.
    m_selection.append(drawable);
    m_decorations.append(decorations);
    m_decorationAncestry.insert(decorations, chain);
    emit drawableSelected(drawable->guid(), selectedGuids());
}

void WSelectionManager::deselect(WDrawable* drawable)
{
    if (drawable) {
        const int i = selectionIndexOf(m_selection, drawable);
        if (i < 0)
            return;
        // The same index leaves both lists, which keeps the later pairs together. The ancestry
        // entry goes before the delete, since its key is the raw pointer.
        m_selection.removeAt(i);
        WDecorations* decorations = i < m_decorations.size() ? m_decorations.takeAt(i).data() : nullptr;
        if (decorations) {
            m_decorationAncestry.remove(decorations);
            delete decorations;
        }
        emit drawableDeselected(drawable->guid(), selectedGuids());
        return;
    }
    // The lists are emptied first and the signals sent from a copy, so slots see an empty
    // selection and may select something new without upsetting the loop.
    const QList<QPointer<WDrawable>> was = m_selection;
    m_selection.clear();
    deleteDecorations();
    for (const QPointer<WDrawable>& d : was)
        if (d)
            emit drawableDeselected(d->guid(), QUuidList());
}

void WSelectionManager::deleteDecorations()
{
    const QList<QPointer<WDecorations>> all = m_decorations;
    m_decorations.clear();
    for (const QPointer<WDecorations>& d : all) {
        m_decorationAncestry.remove(d.data());
        delete d.data();
    }
}

void WSelectionManager::selectNext(QList<QPointer<WDrawable>>& drawables)
{
    if (drawables.isEmpty())
        return;
    WDrawable* candidate = drawables.first();
    if (!m_selection.isEmpty()) {
        // Follows the drawable selected last. In a list A, B, C, after A comes B; after C, i + 1
        // is 3 and out of range, so A stays the candidate, as it does when the last one is not in
        // the list.
        const int i = selectionIndexOf(drawables, m_selection.last().data());
        if (i >= 0 && i + 1 < drawables.size())
            candidate = drawables.at(i + 1);
    }
    setSelected(candidate, false, false);
}

void WSelectionManager::redecorate(WDrawable* drawable)
{
    WDecorations* old = decorations(drawable);
    if (!old)
        return;
    const int i = selectionIndexOf(m_selection, drawable);
    if (i < 0)
        return;
    WDecorations* fresh = drawable->decorate();
    const QUuidList chain = m_decorationAncestry.take(old);
    if (fresh) {
        fresh->lockToDrawable();
        m_decorationAncestry.insert(fresh, chain);
    }
    // A null from decorate() is stored as well, since the slot must remain for the lists to keep
    // matching; the drawable is then selected without handles.
    m_decorations[i] = fresh;
    delete old;
}

void WSelectionManager::setRotateMode(bool rotateMode)
{
    const WUserEventManager* events = WUserEventManager::mgr();
    if (!events || !events->allowDrawableRotation())
        return;
    for (const QPointer<WDecorations>& d : std::as_const(m_decorations))
        if (d)
            d->setRotateMode(rotateMode);
}

void WSelectionManager::interactModeChanged()
{
    const WUserEventManager* events = WUserEventManager::mgr();
    // The mode is read from the event manager here and again in setSelected, so it must have been
    // changed before this runs.
    if (!events || events->interactMode() == WUserEventManager::TextMode) {
        deselect();
        return;
    }
    const WCursorManager* cursor = WCursorManager::mgr();
    if (!cursor)
        return;
    const WCursorPosition position = cursor->cursorPosition();
    if (!position.isValid())
        return;
    // Climbs from the innermost subdocument at the cursor outwards and takes the first selectable
    // one; if none is, the selection stays as it was.
    for (WDrawable* d = cursor->cursorSubdocument(); d; d = d->parentDrawable()) {
        if (d->selectable()) {
            setSelected(d, false, false);
            return;
        }
    }
}

void WSelectionManager::onSelectionManipulated()
{
    emit operationComplete();
}

bool WSelectionManager::decorationsActive(const WDecorations* decorations) const
{
    if (!decorations)
        return false;
    return guidChain(decorations->target()) == m_decorationAncestry.value(decorations);
}

WDecorations* WSelectionManager::handleEvent(EventKind kind, WDrawableWidget* widget, const QPoint& point,
                                             Qt::MouseButton button, int modifiers)
{
    // Works on a copy: should a handler change the selection, the loop is not disturbed, and the
    // QPointers show which decorations are gone by the time their turn comes.
    const QList<QPointer<WDecorations>> all = m_decorations;
    for (const QPointer<WDecorations>& d : all) {
        if (!d || !decorationsActive(d) || d->parentWidget() != widget)
            continue;
        bool taken = false;
        switch (kind) {
        case Click:
            taken = d->clicked(d->pointFromWidget(point), button, WDrawable::ModifierState(modifiers));
            break;
        case DoubleClick:
            taken = d->doubleClicked(d->pointFromWidget(point), button, WDrawable::ModifierState(modifiers));
            break;
        case MouseOver: taken = d->updateCursor(point); break;
        }
        if (taken)
            return d;
    }
    return nullptr;
}

WDecorations* WSelectionManager::handleClick(WDrawableWidget* widget, const QPoint& point, Qt::MouseButton button,
                                             int modifiers)
{
    return handleEvent(Click, widget, point, button, modifiers);
}

WDecorations* WSelectionManager::handleDoubleClick(WDrawableWidget* widget, const QPoint& point,
                                                   Qt::MouseButton button, int modifiers)
{
    return handleEvent(DoubleClick, widget, point, button, modifiers);
}

WDecorations* WSelectionManager::handleMouseOver(WDrawableWidget* widget, const QPoint& point)
{
    return handleEvent(MouseOver, widget, point, Qt::NoButton, 0);
}

void WSelectionManager::nudgeSelection(int key)
{
    const WUserEventManager* events = WUserEventManager::mgr();
    const int step = events ? events->nudgeAmount() : 0;
    QRect stepRect(0, 0, 0, 0);
    int sign = 0;
    switch (key) {
    case Qt::Key_Left: stepRect.setWidth(step); sign = -1; break;
    case Qt::Key_Right: stepRect.setWidth(step); sign = 1; break;
    case Qt::Key_Up: stepRect.setHeight(step); sign = -1; break;
    case Qt::Key_Down: stepRect.setHeight(step); sign = 1; break;
    default: break;
    }
    const QList<QPointer<WDrawable>> all = m_selection;
    // Several drawables move as one step; a run of nudges of one drawable
    // merges into one step, as a drag does.
    const bool several = all.size() > 1;
    if (several)
        WDrawableServices::current().macroBegin(QString());
    for (const QPointer<WDrawable>& d : all) {
        if (!d || !d->parentWidget())
            continue;
        QSizeF mapped(stepRect.width(), stepRect.height());
        if (const WDrawable* parent = d->parentDrawable()) {
            // Screen pixels into the parent's coordinates, so zoom and
            // rotation are honoured.
            const QRectF r = parent->inverseWidgetMatrix().mapRect(QRectF(0, 0, stepRect.width(), stepRect.height()));
            mapped = r.size();
        }
        // A step of 5 under a parent shown at double size maps to 2.5 and is rounded to 3. The
        // mapped size carries no direction, so sign adds it.
        nudgeDrawable(d, sign * qRound(mapped.width()), sign * qRound(mapped.height()));
    }
    // Tested with the same flag as macroBegin, and the loop skips entries without leaving the
    // method, so the begin gets its end.
    if (several)
        WDrawableServices::current().macroEnd();
}

void WSelectionManager::nudgeDrawable(WDrawable* drawable, int dx, int dy)
{
    // A move that rounds to nothing makes no command.
    if (dx == 0 && dy == 0)
        return;
    WDrawableServices& services = WDrawableServices::current();
    services.action(services.changeGeometryCommand(drawable, drawable->geometry().translated(dx, dy)));
}

// The meta-object code of this class, compiled with it.
#include "moc_WSelectionManager.cpp"
