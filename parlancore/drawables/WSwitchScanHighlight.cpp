/*
 * Builds and paints the marker over a group of drawables. A request through
 * getSwitchScanHighlight() deletes the previous marker, creates a new one as a child of the first
 * target's parent and gathers the targets' rectangles into one region, which drawContents() later
 * fills and outlines. The current marker is held in a shared guarded pointer, so current() gives
 * null once the marker has been deleted, by whatever route.
 */
#include "WSwitchScanHighlight.h"

#include "WDrawableServices.h"

#include <QPainter>
#include <QPainterPath>

namespace {
QPointer<WSwitchScanHighlight>& sharedHighlight()
{
    static QPointer<WSwitchScanHighlight> shared;
    return shared;
}
} // namespace

WSwitchScanHighlight::WSwitchScanHighlight(const QColor& colour, QObject* parent)
    : WDrawable(parent, true), m_colour(colour)
{
}

WSwitchScanHighlight::~WSwitchScanHighlight() = default;

WSwitchScanHighlight* WSwitchScanHighlight::current() { return sharedHighlight(); }

void WSwitchScanHighlight::remove()
{
    delete sharedHighlight().data();
}

WSwitchScanHighlight* WSwitchScanHighlight::getSwitchScanHighlight(WDrawable* target, const QColor& colour)
{
    return getSwitchScanHighlight(QList<QPointer<WDrawable>>{target}, colour);
}

WSwitchScanHighlight* WSwitchScanHighlight::getSwitchScanHighlight(const QList<QPointer<WDrawable>>& targets,
                                                                   const QColor& colour)
{
    // The old marker goes before the targets are checked, so a request that returns null leaves no
    // marker behind.
    remove();
    if (targets.isEmpty() || !targets.first() || !targets.first()->parentDrawable())
        return nullptr;
    WDrawable* parent = targets.first()->parentDrawable();
    QColor c = colour;
    if (!c.isValid())
        c = WDrawableServices::current().scanIndicatorColor(targets.first());
    auto* h = new WSwitchScanHighlight(c, parent);
    sharedHighlight() = h;
    h->setTargets(targets);
    QRegion region;
    for (const QPointer<WDrawable>& t : targets) {
        if (t)
            region += t->geometry().normalized();
    }
    // Covers the parent's contents from (0, 0), so the targets' geometries, taken in the parent's
    // coordinates, serve for the region without a shift.
    h->setGeometry(QRect(QPoint(0, 0), parent->contentsSize()));
    h->m_region = region;
    h->damage();
    h->setVisible(true);
    return h;
}

void WSwitchScanHighlight::setTargets(const QList<QPointer<WDrawable>>& targets)
{
    m_targets = targets;
    damage();
}

void WSwitchScanHighlight::drawContents(QPainter& painter)
{
    QPainterPath path;
    path.addRegion(m_region);
    // Merges the region's rectangles into one outline; otherwise the pen would also draw the edges
    // where they meet.
    path = path.simplified();
    QColor fill = m_colour;
    fill.setAlphaF(0.2f);
    QColor line = m_colour;
    line.setAlphaF(0.8f);
    painter.fillPath(path, fill);
    painter.setPen(QPen(line, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void WSwitchScanHighlight::accessibilityModeChanged()
{
    if (WDrawableServices::current().accessibilityMode() == 0)
        deleteLater();
}

void WSwitchScanHighlight::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WSwitchScanHighlight*>(source))
        m_colour = other->m_colour;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSwitchScanHighlight.cpp"
