/*
 * Links a grid cell to the tray it lies on. The cell asks the tray for its scan position and saves
 * it; loading just records the number, which the tray reads in finalizeLoad() to restore its
 * order.
 */
#include "WTrayCell.h"

#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WTray.h"
#include "WTrayCellDecorations.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWTrayCell(QObject* parent) { return new WTrayCell(parent); }
const bool registeredWTrayCell =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WTrayCell"), createWTrayCell);

template <class T> T* trayCellAncestor(const WDrawable* d)
{
    for (WDrawable* p = d->parentDrawable(); p; p = p->parentDrawable()) {
        if (auto* found = qobject_cast<T*>(p))
            return found;
    }
    return nullptr;
}
} // namespace

WTrayCell::WTrayCell(QObject* parent) : WGridCell(parent) { Q_UNUSED(registeredWTrayCell) }

WTrayCell::~WTrayCell() = default;

int WTrayCell::scanOrder() const
{
    const WTray* tray = trayCellAncestor<WTray>(this);
    return tray ? tray->scanOrderOf(this) : -1;
}

bool WTrayCell::doubleClicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    if (WGridCell::doubleClicked(point, button, modifiers))
        return true;
    auto* tray = qobject_cast<WTray*>(parent());
    // The modifiers must equal Ctrl exactly, so Ctrl with Shift does not count. The tray must be
    // the direct parent, while the stack may be any ancestor.
    if (WDrawableServices::current().designMode() && trayCellAncestor<WDrawableStack>(this) && tray &&
        modifiers == ModifierState(CtrlPressed) && !tray->userDefScanOrderMode()) {
        emit createNewFrame();
        return true;
    }
    return false;
}

WDecorations* WTrayCell::decorate()
{
    WDecorations* decorations = nullptr;
    if (parentDrawable())
        decorations = new WTrayCellDecorations(decorationOwner(), this, 12);
    else
        decorations = new WDrawableDecorations(decorationOwner(), this, 12);
    decorations->lockToDrawable();
    return decorations;
}

void WTrayCell::saveData(WXmlSerializer& s) const
{
    WGridCell::saveData(s);
    // The position the tray's scanner gives the cell now, or the one it was
    // loaded with.
    const int now = scanOrder();
    // A listed cell has a position of 1 or more. A cell loaded with 3 but now outside a tray gets
    // -1 from scanOrder() and is saved with 3 again.
    s.addDataItem(QStringLiteral("scanOrder"), now >= 0 ? now : m_storedScanOrder);
}

bool WTrayCell::loadData(WXmlSerializer& s)
{
    const bool cell = WGridCell::loadData(s);
    // Clears any earlier position before reading; -1 is what makes WTray::finalizeLoad() choose
    // list order.
    m_storedScanOrder = -1;
    // The item is read before the base result is tested, so a failed base load does not skip it.
    return s.loadDataItem(QStringLiteral("scanOrder"), m_storedScanOrder) && cell;
}

void WTrayCell::copyContents(const WDrawable* source)
{
    WGridCell::copyContents(source);
    if (auto* other = qobject_cast<const WTrayCell*>(source))
        m_storedScanOrder = other->m_storedScanOrder;
}

#include "moc_WTrayCell.cpp"
