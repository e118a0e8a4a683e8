/*
 * Shows and edits the scan order of the tray that a stack currently displays. In user-defined scan
 * order mode positionControls rebuilds the indicators, one per tray cell, and handleClick passes a
 * clicked cell to the tray, then calls positionControls again to show the result. The tray is
 * looked up through the stack on each call, as the frame's target is the stack and not the tray.
 */
#include "WTrayDecorations.h"

#include "WHomeGridIndicator.h"

#include "WDrawableStack.h"
#include "WScanOrderIndicator.h"
#include "WTray.h"
#include "WTrayCell.h"

#include <QApplication>
#include <QFontMetrics>

namespace {
// Null when the target is no stack or the stack currently shows something other than a tray;
// callers must expect that.
WTray* decoratedTray(WDrawable* target)
{
    auto* stack = qobject_cast<WDrawableStack*>(target);
    return stack ? qobject_cast<WTray*>(stack->currentDrawable()) : nullptr;
}

// A tray cell's rectangle in the frame's coordinates: the stack, which the
// tray fills, lies the margin inside the frame.
QRect trayCellRect(const WDecorations* frame, const WTray* tray, const WDrawable* cell)
{
    const int m = frame->realMargin();
    return cell->geometry().normalized().translated(m + tray->left(), m + tray->top());
}
} // namespace

WTrayDecorations::WTrayDecorations(QObject* parent, WDrawable* stack, int flag)
    : WDrawableDecorations(parent, stack, flag)
{
}

WTrayDecorations::~WTrayDecorations() = default;

WDrawable* WTrayDecorations::createOneOf(QObject* parent) const
{
    return new WTrayDecorations(parent, target(), margin());
}

void WTrayDecorations::positionControls()
{
    WDrawableDecorations::positionControls();
    for (const QPointer<WScanOrderIndicator>& i : std::as_const(m_indicators))
        delete i.data();
    m_indicators.clear();
    WTray* tray = decoratedTray(target());
    {
        const int m = realMargin();
        const QRect h = tray ? QRect(QPoint(m + tray->left(), m + tray->top()), tray->size()) : QRect();
        // Comes before the mode test below, so it runs in either mode, and with a null tray and
        // rectangle when no tray is shown.
        WHomeGridIndicator::follow(m_home, this, tray, h, m);
    }
    if (!tray || !tray->userDefScanOrderMode())
        return;
    QFont bold = QApplication::font();
    bold.setBold(true);
    // Room for three bold digits plus a tenth, so the indicators have one size whatever number
    // they show.
    const QRect text = QFontMetrics(bold).boundingRect(QStringLiteral("888"));
    const QSize size(int(text.width() * 1.1), int(text.height() * 1.1));
    for (const QPointer<WDrawable>& c : tray->childContainers()) {
        auto* cell = qobject_cast<WTrayCell*>(c.data());
        if (!cell)
            continue;
        auto* indicator = new WScanOrderIndicator(this);
        indicator->clearUnrenderedFlag();
        indicator->setTargetFrame(cell);
        const QRect g = cell->geometry().normalized();
        const QPoint corner(int(g.right() - 0.7 * margin()), int(g.bottom() - 0.7 * margin()));
        // The corner is the indicator's last pixel, hence the minus 1: with g.right() = 199,
        // margin() = 10 and a width of 22 it spans 171 to 192.
        const QRect inTray(corner - QPoint(size.width() - 1, size.height() - 1), size);
        const int m = realMargin();
        indicator->setGeometry(inTray.translated(m + tray->left(), m + tray->top()));
        indicator->setVisible(true);
        m_indicators.append(indicator);
    }
}

WHomeGridIndicator* WTrayDecorations::homeIndicator() const
{
    return m_home.data();
}

bool WTrayDecorations::handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    if (WDrawableDecorations::handleClick(point, button, modifiers))
        return true;
    WTray* tray = decoratedTray(target());
    if (!tray || !tray->userDefScanOrderMode() || button != Qt::LeftButton)
        return false;
    if (!QRect(QPoint(0, 0), contentsSize()).contains(point))
        return false;
    for (const QPointer<WDrawable>& c : tray->childContainers()) {
        auto* cell = qobject_cast<WTrayCell*>(c.data());
        if (cell && trayCellRect(this, tray, cell).contains(point))
            tray->setFrameCellOrder(cell);
    }
    // Rebuilds the indicators after the order was set. The click counts as handled even when it
    // hit no cell.
    positionControls();
    return true;
}

#include "moc_WTrayDecorations.cpp"
