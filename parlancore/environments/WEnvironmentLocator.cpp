/*
 * Answers questions about environments for code that knows only QObject or drawable pointers. A
 * single locator is published in the service registry while the count of environments is above
 * zero. Its methods cast the argument, find the environment concerned, by ownership or as the
 * current one, and pass the call on. A wrong type or a missing environment gives null, false or an
 * empty list.
 */
#include "WEnvironmentLocator.h"

#include "WAbstractStackable.h"
#include "WDesktopWidget.h"
#include "WEnvironment.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WServiceRegistry.h"
#include "WStackStore.h"

namespace {
WEnvironmentLocator& theLocator()
{
    // Built on first use and kept until the program ends, so the pointer given to the registry
    // stays valid between provide and withdraw.
    static WEnvironmentLocator locator;
    return locator;
}
int environmentCount = 0;
} // namespace

void WEnvironmentLocator::environmentCreated()
{
    // The old count is compared: going from 0 to 1 provides the locator, going from 1 to 2 does
    // not.
    if (environmentCount++ == 0)
        WServiceRegistry::provide<WDrawableEnvironments>(&theLocator());
}

void WEnvironmentLocator::environmentDestroyed()
{
    // The first test keeps a surplus call from taking the count below zero, which would stop the
    // next environment from providing the locator.
    if (environmentCount > 0 && --environmentCount == 0)
        WServiceRegistry::withdraw<WDrawableEnvironments>(&theLocator());
}

QObject* WEnvironmentLocator::owner(const QObject* object) const { return WEnvironment::owner(object); }

bool WEnvironmentLocator::isHomeStackable(const QObject* stackable) const
{
    // The home is kept by the stackable's own identifier, the one its stack
    // and the environment's file know it by.
    const auto* shown = qobject_cast<const WAbstractStackable*>(stackable);
    const WEnvironment* e = shown ? WEnvironment::owner(shown) : nullptr;
    // When the cast fails e is null as well, so shown is not read as a null pointer here.
    return e && e->hasHomeStackable() && e->homeStackableId() == shown->stackableId().uuid();
}

QWidget* WEnvironmentLocator::documentWidgetOf(const QObject* environment) const
{
    const auto* e = qobject_cast<const WEnvironment*>(environment);
    return e ? static_cast<QWidget*>(e->documentWidget()) : nullptr;
}

bool WEnvironmentLocator::isEnvironment(const QObject* object) const
{
    return qobject_cast<const WEnvironment*>(object) != nullptr;
}

bool WEnvironmentLocator::trackMouse(QObject* environment, const QPoint& globalPos)
{
    auto* e = qobject_cast<WEnvironment*>(environment);
    // False means either that the object is no environment or that the environment itself answered
    // false.
    return e && e->trackMouse(globalPos);
}

bool WEnvironmentLocator::childWidgetMouseRelease(QObject* environment, Qt::MouseButton button,
                                                  const QPoint& globalPos)
{
    auto* e = qobject_cast<WEnvironment*>(environment);
    return e && e->childWidgetMouseRelease(button, globalPos);
}

QWidget* WEnvironmentLocator::currentEnvironmentWidget() const { return WEnvironment::current(); }

WDrawable* WEnvironmentLocator::containerAt(const QPoint& pos, const QString& drawableType, const QString& text)
{
    WEnvironment* e = WEnvironment::current();
    return e ? e->getContainerAt(pos, drawableType, text) : nullptr;
}

void WEnvironmentLocator::registerStack(WDrawableStack* stack)
{
    // A stack that no environment owns is left unregistered, without notice.
    if (WEnvironment* e = WEnvironment::owner(stack))
        e->stackStore().addStack(stack);
}

QColor WEnvironmentLocator::scanIndicatorColor(const QObject*) const
{
    // The scan colours belong to the environment's accessibility store,
    // which sets them when it exists.
    return QColor();
}

QList<WDrawable*> WEnvironmentLocator::linksTo(const QObject* stackable) const
{
    const auto* target = qobject_cast<const WAbstractStackable*>(stackable);
    WEnvironment* e = target ? WEnvironment::owner(target) : nullptr;
    // The search covers only the store of the environment that owns the target.
    return e ? e->stackStore().linksLeadingTo(target->stackableId()) : QList<WDrawable*>();
}

bool WEnvironmentLocator::insertSimpleGridLink(WDrawable* fromCell, WDrawable* toGrid)
{
    auto* cell = qobject_cast<WGridCell*>(fromCell);
    auto* grid = qobject_cast<WGrid*>(toGrid);
    // The target grid, not the cell the link starts from, decides which environment's store takes
    // the link.
    WEnvironment* e = grid ? WEnvironment::owner(grid) : nullptr;
    return cell && e && e->stackStore().insertSimpleGridLink(*cell, *grid);
}

bool WEnvironmentLocator::insertSimpleFrameLink(WDrawable* fromCell, WDrawable* toCell)
{
    auto* from = qobject_cast<WGridCell*>(fromCell);
    auto* to = qobject_cast<WGridCell*>(toCell);
    // As with grid links, the destination decides the environment; both ends must be grid cells,
    // or nothing is inserted.
    WEnvironment* e = to ? WEnvironment::owner(to) : nullptr;
    return from && e && e->stackStore().insertSimpleFrameLink(*from, *to);
}
