/*
 * Answers the drawables' requests when no manager layer is provided, and chooses who answers.
 * Callers go through current(), which prefers the registered implementation and otherwise returns
 * one shared fallback object. An edit is built by one of the change commands and then handed to
 * action() or actionFrom(), which run it at once here. Questions about environments are passed on
 * to WDrawableEnvironments::current(), looked up anew on each call, with a neutral answer when
 * there is none. The remaining methods do nothing or return fixed values, so the fallback holds no
 * state.
 */
#include "WDrawableServices.h"

#include "WDrawableEnvironments.h"
#include "WDrawableGeometryCommand.h"
#include "WGraphicPointsCommand.h"
#include "WServiceRegistry.h"

#include <QUndoCommand>

WDrawableServices::~WDrawableServices() = default;

WDrawableServices& WDrawableServices::current()
{
    // The registry is asked on each call, so a provider registered later takes over from the next
    // call on. A reference kept by a caller would not follow that change.
    if (WDrawableServices* provided = WServiceRegistry::get<WDrawableServices>())
        return *provided;
    // Built on the first call that finds no provider, and kept until the program ends.
    static WDrawableServices none;
    return none;
}

// Takes ownership: the command is gone when this returns, so the caller must not touch it
// afterwards, and there is nothing left to undo.
void WDrawableServices::action(QUndoCommand* command)
{
    if (!command)
        return;
    command->redo();
    delete command;
}

void WDrawableServices::actionFrom(QUndoCommand* command, QObject*)
{
    // Goes through the virtual action(), so an implementation that overrides only that one
    // receives these edits too. The sender plays no part here.
    action(command);
}

QUndoCommand* WDrawableServices::changeGeometryCommand(WDrawable* target, const QRect& geometry)
{
    // The command is only built, not run; it takes effect when passed to action(), which also
    // disposes of it.
    return new WDrawableGeometryCommand(target, geometry);
}

QUndoCommand* WDrawableServices::changeAngleCommand(WDrawable* target, double angle)
{
    // The type of the second argument picks the constructor: a double makes an angle change, a
    // QRect a geometry change. An integer passed on directly would not state that choice as
    // clearly.
    return new WDrawableGeometryCommand(target, angle);
}

QUndoCommand* WDrawableServices::changeGraphicPointsCommand(WDrawableGraphic* target, const QList<QPoint>& points,
                                                              bool closed)
{
    return new WGraphicPointsCommand(target, points, closed);
}

bool WDrawableServices::enforceDrawableMinimumSizes() const { return false; }

// Without an undo stack there is nothing to group: commands sent between the two calls still run
// one by one.
void WDrawableServices::macroBegin(const QString&) {}
void WDrawableServices::macroEnd() {}

QObject* WDrawableServices::handleClick(WDrawableWidget&, const QPoint&, Qt::MouseButton, int) { return nullptr; }
QObject* WDrawableServices::handleDoubleClick(WDrawableWidget&, const QPoint&, Qt::MouseButton, int) { return nullptr; }
QObject* WDrawableServices::handleMouseOver(WDrawableWidget&, const QPoint&) { return nullptr; }
QObject* WDrawableServices::decorations(WDrawable*) { return nullptr; }
void WDrawableServices::setSelected(WDrawable*, bool, bool) {}
void WDrawableServices::deselect(WDrawable*) {}
void WDrawableServices::redecorate(WDrawable*) {}
void WDrawableServices::cellSelectionChanged() {}
void WDrawableServices::nudgeSelection(int) {}
void WDrawableServices::setRotateMode(bool) {}
void WDrawableServices::deleteSelectedDrawables() {}

bool WDrawableServices::processInput(QKeyEvent*) { return false; }
bool WDrawableServices::ctrlPressed() const { return false; }
bool WDrawableServices::altPressed() const { return false; }
bool WDrawableServices::shiftPressed() const { return false; }
bool WDrawableServices::altGrPressed() const { return false; }
int WDrawableServices::interactMode() const { return 0; }
WDrawable* WDrawableServices::firstTextInputParent() { return nullptr; }

void WDrawableServices::restoreActiveQuantums() {}
void WDrawableServices::quantumActivate(WDrawable*) {}
// The drawable is cleared, but the rectangle is left as the caller passed it, so it may be read
// only after a true result.
bool WDrawableServices::textCursorGeometry(QRect&, WDrawable*& drawable)
{
    drawable = nullptr;
    return false;
}
QObject* WDrawableServices::cursorMovedNotifier() const { return nullptr; }
int WDrawableServices::mouseWheelScrollLines() const { return 2; }
QColor WDrawableServices::scanIndicatorColor(const QObject* object) const
{
    const WDrawableEnvironments* e = WDrawableEnvironments::current();
    return e ? e->scanIndicatorColor(object) : QColor();
}
int WDrawableServices::scanOrderOf(const WDrawable*, bool* changed) const
{
    // The out parameter is optional; a caller that wants just the position passes null.
    if (changed)
        *changed = false;
    return -1;
}
int WDrawableServices::accessibilityMode() const { return 0; }
QWidget* WDrawableServices::currentEnvironmentWidget() const
{
    const WDrawableEnvironments* e = WDrawableEnvironments::current();
    return e ? e->currentEnvironmentWidget() : nullptr;
}
WDrawable* WDrawableServices::environmentContainerAt(const QPoint& pos, const QString& drawableType,
                                                     const QString& text)
{
    WDrawableEnvironments* e = WDrawableEnvironments::current();
    return e ? e->containerAt(pos, drawableType, text) : nullptr;
}
void WDrawableServices::endPaste() {}
void WDrawableServices::editCellActions(WDrawable*) {}
void WDrawableServices::createCursor() {}
void WDrawableServices::drawCursorBuffer(QPainter&, WDrawableWidget*) {}

// Leaves both bounds untouched, so the caller must test the result before using them.
bool WDrawableServices::highlightedSpan(const WDrawable*, int&, int&) const
{
    return false;
}

bool WDrawableServices::isSpeaking() const { return false; }

bool WDrawableServices::hasWorkspace() const { return false; }
bool WDrawableServices::ownedByEnvironment(const QObject* object) const
{
    const WDrawableEnvironments* e = WDrawableEnvironments::current();
    // The owner pointer is reduced to yes or no; without environments the answer is no.
    return e && e->owner(object);
}
namespace {
// The environment an object lies in, or the object when it is one.
QObject* environmentOf(WDrawableEnvironments* e, const QObject* object)
{
    if (!e || !object)
        return nullptr;
    // Asked before owner(), so that an environment handles its own pointer events instead of
    // having them passed to whatever owner() would name for it.
    if (e->isEnvironment(object))
        return const_cast<QObject*>(object);
    return e->owner(object);
}
} // namespace

bool WDrawableServices::environmentTrackMouse(const QObject* object, const QPoint& globalPos)
{
    WDrawableEnvironments* e = WDrawableEnvironments::current();
    QObject* environment = environmentOf(e, object);
    // environmentOf() gives null when there are no environments, so this one test also protects
    // the use of e. False leaves the event to the widget.
    return environment && e->trackMouse(environment, globalPos);
}
bool WDrawableServices::environmentMouseRelease(const QObject* object, Qt::MouseButton button,
                                                const QPoint& globalPos)
{
    WDrawableEnvironments* e = WDrawableEnvironments::current();
    QObject* environment = environmentOf(e, object);
    // Guarded in the same way: a non-null environment implies a non-null e.
    return environment && e->childWidgetMouseRelease(environment, button, globalPos);
}
bool WDrawableServices::designMode() const { return false; }
// Unlike the other switches here this one is on, so misspellings are marked even without user
// settings.
bool WDrawableServices::showSpellErrors() const { return true; }
int WDrawableServices::userLanguage() const { return -1; }
int WDrawableServices::defaultTabColumns() const { return 4; }
int WDrawableServices::defaultDropInGraphicSize() const { return 50; }
int WDrawableServices::defaultZoomLevel() const { return -1; }
